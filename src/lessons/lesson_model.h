#pragma once
// One model of a lesson, read and written in one place: its sentence file (<lesson>.que) and answer
// file (<lesson>.ans), line k of the one answering line k of the other. Every reader of lessons
// (quest, review, worksheets, checker, lesson maker, import and export) goes through it.
//
// A lesson keeps each line as written, and how each file was written (code page, line ends, a
// line end after the last line), so that a lesson loaded and saved unchanged is written back byte
// for byte. An item is the structured view of one line pair: its tokens, codes or choices; an
// item put back into the lesson is written in the program's own form.
#include "lessons/lesson.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "shell/exercise_kind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How a text file was written.
struct TextForm {
    enum class Encoding { Windows1252, Utf8, Utf8WithMark };  // a file of ASCII only is Windows1252
    Encoding encoding = Encoding::Windows1252;
    bool crlf = true;           // CR LF line ends, else LF
    bool finalLineEnd = false;  // a line end after the last line

    bool operator==(const TextForm&) const = default;
};

// The form the program writes a new file in: CR LF, no line end after the last line, Windows-1252
// when every character of `lines` fits, else UTF-8 (without a mark).
TextForm writingFormFor(const QStringList& lines);

// The lines of a file as written and its form; `lines` empty for an empty file.
struct TextLines {
    QStringList lines;
    TextForm form;
};
TextLines readTextLines(const QByteArray& bytes);
// The bytes of the lines in the form; readTextLines of them gives back the same lines and form.
QByteArray textBytes(const TextLines& text);

// One token of a sentence line and the marker after it: "*" (shown followed by a space) or "@"
// (joined to the next token). The last token has no marker. A token of exactly one space is a blank
// slot: a place where a punctuation mark may be missing.
struct SentenceToken {
    QString text;
    bool spaceAfter = true;

    bool isBlankSlot() const { return text == QStringLiteral(" "); }
    bool operator==(const SentenceToken&) const = default;
};

// The structured view of one sentence line and its answer line.
struct LessonItem {
    ExerciseKind kind = ExerciseKind::None;  // None: the answer line begins with no known marker
    QList<SentenceToken> tokens;

    // FindCode ("*" and the code) and RandomCode ("**"): one code per token, in token order; "X"
    // (or any code no part of speech has) for a token that is no target.
    QStringList codes;
    QString targetCode;  // FindCode only

    // ChooseAnswer ("+") and ChooseForWord ("#"): the choices in file order (the screens show at
    // most four), the right one and, for ChooseForWord, the highlighted token, both 1-based (0: none).
    QStringList choices;
    int rightChoice = 0;
    int highlightToken = 0;

    // A FindCode item whose target code is a punctuation mark: the child clicks blank slots.
    bool isPunctuation() const;

    // The lines in the program's own form: "*N X N V X", "** X N V", "+2[a][b]", "#033[a][b]".
    QString sentenceLine() const;
    QString answerLine() const;

    bool operator==(const LessonItem&) const = default;
};

// The item of a line pair. Lines the screens read in their own tolerant way (a code list shorter
// than the sentence, a choice number past the choices) are kept as they read: `sentenceLine()` and
// `answerLine()` of the item of every shipped line give the line back as written.
LessonItem parseLessonItem(const QString& sentenceLine, const QString& answerLine);

// The tokens of a sentence line; a line without markers is one token.
QList<SentenceToken> parseSentenceTokens(const QString& sentenceLine);
QString sentenceLineOf(const QList<SentenceToken>& tokens);

// A sentence typed as plain text ("The dog ran.") cut into tokens as the shipped lessons write
// them: words joined by "*", a punctuation mark at a word's end split off with "@" ("ran@.").
QList<SentenceToken> tokensOfPlainText(const QString& text);

class LessonModel {
public:
    struct Line {
        QString sentence;
        QString answer;
        bool operator==(const Line&) const = default;
    };

    LessonModel() = default;
    // Both files as read; a file missing from the pair reads as empty.
    static LessonModel fromBytes(const QByteArray& sentenceFile, const QByteArray& answerFile);

    qsizetype size() const { return lines_.size(); }
    const QList<Line>& lines() const { return lines_; }
    const Line& line(qsizetype i) const { return lines_.at(i); }
    LessonItem item(qsizetype i) const;

    // Changes; a new or changed line pair is written in the program's form.
    void setItem(qsizetype i, const LessonItem& item);
    void setLine(qsizetype i, const Line& line);
    void insertItem(qsizetype i, const LessonItem& item);
    void removeAt(qsizetype i);
    void move(qsizetype from, qsizetype to);

    const TextForm& sentenceForm() const { return sentenceForm_; }
    const TextForm& answerForm() const { return answerForm_; }
    // A file that can no longer hold every character in its code page is written as UTF-8.
    QByteArray sentenceBytes() const;
    QByteArray answerBytes() const;

    // The lesson as the quest and the review play it.
    Lesson lesson() const;

private:
    QList<Line> lines_;
    TextForm sentenceForm_;
    TextForm answerForm_;
};

struct LessonModelLoad {
    LessonModel model;
    QString error;  // a message the screen can show; empty when both files were read
    bool ok() const { return error.isEmpty(); }
};
LessonModelLoad LoadLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName);

// Writes both files of the lesson (letter case of existing files kept), each replaced atomically:
// both temporary files are written first, then both renamed, so that a failed write leaves the
// old pair. The caller holds the program folder's lock when other computers may write lessons too.
atomicfile::WriteResult SaveLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName,
                                        const LessonModel& model);
