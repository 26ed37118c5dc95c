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
#include "platform/text_form.h"
#include "shell/exercise_kind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How a text file was written (code page, line ends, a line end after the last line) and its lines:
// the files of a lesson are kept in their form as every file the program rewrites (platform/text_form.h).
using TextForm = textform::Form;
using TextLines = textform::Text;

// The form the program writes a new file in: CR LF, no line end after the last line, Windows-1252
// when it gives back every character of `lines`, else UTF-8 (without a mark).
TextForm writingFormFor(const QStringList& lines);

// The lines of a file as written and its form; `lines` empty for an empty file (textform::parse).
inline TextLines readTextLines(const QByteArray& bytes) { return textform::parse(bytes); }
// The bytes of the lines in the form, or in UTF-8 where the code page cannot give them back;
// readTextLines of them gives back the same lines (textform::bytesOf).
inline QByteArray textBytes(const TextLines& text) { return textform::bytesOf(text); }

// One token of a sentence line and the marker after it: "*" (shown followed by a space) or "@"
// (joined to the next token). The last token has no marker: it is read with `spaceAfter` false, and
// written without a marker whatever `spaceAfter` says. A token shown as exactly one space is a blank
// slot, a place where a punctuation mark may be missing: " " before "@", or nothing before "*".
struct SentenceToken {
    QString text;
    bool spaceAfter = true;

    // The token as the exercise screens show it.
    QString caption() const { return spaceAfter ? text + QLatin1Char(' ') : text; }
    bool isBlankSlot() const { return caption() == QStringLiteral(" "); }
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

    // The lines in the program's own form: "*N X N V X", "** X N V", "+2[a][b]", "#033[a][b]"; an
    // item of kind None has an empty answer line. What the format cannot hold is left out: a marker
    // inside a token's text, a "]" inside a choice, a code past its first character. A token
    // without a code is written "X"; a right choice outside 0-9, or a token to highlight outside
    // 0-99, is written as 0 (none).
    QString sentenceLine() const;
    QString answerLine() const;

    bool operator==(const LessonItem&) const = default;
};

// The item of a line pair. Lines the screens read in their own tolerant way (a code list shorter
// than the sentence, a choice number past the choices) are kept as they read: `sentenceLine()` and
// `answerLine()` of the item of every shipped line give the line back as written, and the item of
// the lines an item writes is that item again.
LessonItem parseLessonItem(const QString& sentenceLine, const QString& answerLine);

// The fields of an answer line as written, by the kind its first characters give: what the item is
// read from, and what the checker quotes when a field is wrong. A field the line is too short for
// is empty.
struct AnswerFields {
    ExerciseKind kind = ExerciseKind::None;
    QString targetCode;      // FindCode: column 2
    QString separator;       // FindCode, RandomCode: column 3, a space
    QString codeList;        // FindCode, RandomCode: from column 4, one code per token, single spaces
    QString highlightToken;  // ChooseForWord: columns 2 and 3 ("05" or "5 ")
    QString rightChoice;     // ChooseAnswer: column 2; ChooseForWord: column 4
    QStringList choices;     // ChooseAnswer, ChooseForWord: the texts in square brackets
};
AnswerFields answerFieldsOf(const QString& answerLine);

// The tokens of a sentence line; a line without markers is one token.
QList<SentenceToken> parseSentenceTokens(const QString& sentenceLine);
QString sentenceLineOf(const QList<SentenceToken>& tokens);

// A sentence typed as plain text ("The dog ran.") cut into tokens as the shipped lessons write
// them: words joined by "*", a punctuation mark at a word's end split off with "@" ("ran@."). Runs
// of spaces count as one; an opening quote or bracket is split off joined to the word after it
// ("(a" gives "(@a"), and a dash is a token of its own; what stands inside a word stays in it
// (don't, great-aunt, 7:30, 2.5), and so does the full stop of a title (Mr., Dr.) or of a
// shortening with stops inside (a.m.). Empty text gives no tokens.
QList<SentenceToken> tokensOfPlainText(const QString& text);

class LessonModel {
public:
    struct Line {
        QString sentence;
        QString answer;
        bool operator==(const Line&) const = default;
    };

    LessonModel() = default;
    // Both files as read; a file missing from the pair reads as empty. Where one file has more lines
    // than the other, the lines it lacks read as empty and it keeps its own length until a change.
    static LessonModel fromBytes(const QByteArray& sentenceFile, const QByteArray& answerFile);

    qsizetype size() const { return lines_.size(); }
    const QList<Line>& lines() const { return lines_; }
    const Line& line(qsizetype i) const { return lines_.at(i); }
    LessonItem item(qsizetype i) const;
    // The lines each file has: size() for both, but for files of different lengths not yet changed.
    qsizetype sentenceLineCount() const { return sentenceLines_; }
    qsizetype answerLineCount() const { return answerLines_; }

    // Changes; a new or changed line is written in the program's form, and a line the change leaves
    // as it was keeps its own (an item set equal to its lines' item changes nothing). A line break
    // inside a line cannot be written and becomes a space. After a change both files have a line for
    // every pair. A position out of range changes nothing (an insertion goes to the nearer end).
    void setItem(qsizetype i, const LessonItem& item);
    void setLine(qsizetype i, const Line& line);
    void insertItem(qsizetype i, const LessonItem& item);
    void removeAt(qsizetype i);
    void move(qsizetype from, qsizetype to);

    // The form of each file as it will be written: as read, or UTF-8 once it can no longer hold
    // every character in its code page.
    const TextForm& sentenceForm() const { return sentenceForm_; }
    const TextForm& answerForm() const { return answerForm_; }
    QByteArray sentenceBytes() const;
    QByteArray answerBytes() const;

    // The lesson as the quest and the review play it.
    Lesson lesson() const;

private:
    void changed();
    // The first `count` lines of one file: each pair's `text`.
    QStringList fileLines(QString Line::*text, qsizetype count) const;
    QStringList sentences() const;
    QStringList answers() const;

    QList<Line> lines_;
    qsizetype sentenceLines_ = 0;
    qsizetype answerLines_ = 0;
    TextForm sentenceForm_;
    TextForm answerForm_;
};

struct LessonModelLoad {
    LessonModel model;
    QString error;  // a message the screen can show; empty when both files were read
    bool ok() const { return error.isEmpty(); }
};
// Reads both files (letter case of the names resolved against the disk), first finishing a save of
// the pair that was cut off between its two renames (see platform/file_pair.h).
LessonModelLoad LoadLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName);

// Writes both files of the lesson (letter case of existing files kept) as one change (see
// platform/file_pair.h): both temporary files are written first, then both renamed, so that a failed
// write leaves the old pair, and a save cut off between the renames is finished by the next load or
// save. The caller holds the program folder's lock when other computers may write lessons too.
atomicfile::WriteResult SaveLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName,
                                        const LessonModel& model);
