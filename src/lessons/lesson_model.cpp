// The files of a lesson model: text forms, the line pairs and their changes, loading and saving.
// The lines themselves are read and written in lesson_item.cpp.
#include "lessons/lesson_model.h"

#include "platform/file_pair.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Whether Windows-1252 bytes of the text read back as the text (a character without a byte, or
// bytes that also form UTF-8, do not).
bool windows1252GivesBack(const QString& text)
{
    return textcodec::fitsWindows1252(text) && textcodec::decode(textcodec::encodeWindows1252(text)) == text;
}

// The code page of a file that is to hold `lines`: its own, unless that can no longer give them back.
TextForm::Encoding encodingFor(const QStringList& lines, TextForm::Encoding encoding)
{
    const bool fits = encoding != TextForm::Encoding::Windows1252 || windows1252GivesBack(lines.join(QLatin1Char('\n')));
    return fits ? encoding : TextForm::Encoding::Utf8;
}

// A line break inside a line would make two lines of it, and shift every pair after it.
QString withoutLineBreaks(QString line)
{
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

LessonModel::Line writable(const LessonModel::Line& line)
{
    return {withoutLineBreaks(line.sentence), withoutLineBreaks(line.answer)};
}

QString cannotRead(const QString& fileName)
{
    return QStringLiteral("The lesson file \"%1\" could not be read.").arg(QDir::toNativeSeparators(fileName));
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace

TextForm writingFormFor(const QStringList& lines)
{
    TextForm form;
    form.encoding = encodingFor(lines, form.encoding);
    return form;
}

// ---- the model ---------------------------------------------------------------------------------

LessonModel LessonModel::fromBytes(const QByteArray& sentenceFile, const QByteArray& answerFile)
{
    const TextLines sentences = readTextLines(sentenceFile);
    const TextLines answers = readTextLines(answerFile);
    LessonModel model;
    model.sentenceLines_ = sentences.lines.size();
    model.answerLines_ = answers.lines.size();
    const qsizetype pairs = std::max(model.sentenceLines_, model.answerLines_);
    model.lines_.reserve(pairs);
    for (qsizetype i = 0; i < pairs; ++i)
        model.lines_.append({sentences.lines.value(i), answers.lines.value(i)});
    model.sentenceForm_ = sentences.form;
    model.answerForm_ = answers.form;
    return model;
}

LessonItem LessonModel::item(qsizetype i) const
{
    const Line& pair = lines_.at(i);
    return parseLessonItem(pair.sentence, pair.answer);
}

void LessonModel::setItem(qsizetype i, const LessonItem& item)
{
    if (i < 0 || i >= size())
        return;
    const LessonItem old = this->item(i);
    if (item == old)
        return;
    Line line = lines_.at(i);
    if (item.tokens != old.tokens)
        line.sentence = item.sentenceLine();
    LessonItem oldAnswer = old;
    LessonItem newAnswer = item;
    oldAnswer.tokens.clear();
    newAnswer.tokens.clear();
    if (newAnswer != oldAnswer)
        line.answer = item.answerLine();
    setLine(i, line);
}

void LessonModel::setLine(qsizetype i, const Line& line)
{
    const Line written = writable(line);
    if (i < 0 || i >= size() || lines_.at(i) == written)
        return;
    lines_[i] = written;
    changed();
}

void LessonModel::insertItem(qsizetype i, const LessonItem& item)
{
    lines_.insert(std::clamp<qsizetype>(i, 0, size()), writable({item.sentenceLine(), item.answerLine()}));
    changed();
}

void LessonModel::removeAt(qsizetype i)
{
    if (i < 0 || i >= size())
        return;
    lines_.removeAt(i);
    changed();
}

void LessonModel::move(qsizetype from, qsizetype to)
{
    if (from < 0 || from >= size() || to < 0 || to >= size() || from == to)
        return;
    lines_.move(from, to);
    changed();
}

void LessonModel::changed()
{
    sentenceLines_ = size();
    answerLines_ = size();
    sentenceForm_.encoding = encodingFor(sentences(), sentenceForm_.encoding);
    answerForm_.encoding = encodingFor(answers(), answerForm_.encoding);
}

QStringList LessonModel::fileLines(QString Line::*text, qsizetype count) const
{
    QStringList fileLines;
    fileLines.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        fileLines.append(lines_.at(i).*text);
    return fileLines;
}

QStringList LessonModel::sentences() const { return fileLines(&Line::sentence, sentenceLines_); }

QStringList LessonModel::answers() const { return fileLines(&Line::answer, answerLines_); }

QByteArray LessonModel::sentenceBytes() const { return textBytes({sentences(), sentenceForm_}); }

QByteArray LessonModel::answerBytes() const { return textBytes({answers(), answerForm_}); }

Lesson LessonModel::lesson() const { return {sentences(), answers()}; }

// ---- the files ---------------------------------------------------------------------------------

LessonModelLoad LoadLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName)
{
    LessonModelLoad load;
    const QString sentenceFile = SentenceFileName(topicName, lessonName);
    const QString answerFile = AnswerFileName(topicName, lessonName);
    const QString sentencePath = folder.path(sentenceFile);
    const QString answerPath = folder.path(answerFile);
    filepair::finishInterruptedWrite(sentencePath, answerPath);
    const std::optional<QByteArray> sentences = readBytes(sentencePath);
    if (!sentences) {
        load.error = cannotRead(sentenceFile);
        return load;
    }
    const std::optional<QByteArray> answers = readBytes(answerPath);
    if (!answers) {
        load.error = cannotRead(answerFile);
        return load;
    }
    load.model = LessonModel::fromBytes(*sentences, *answers);
    return load;
}

atomicfile::WriteResult SaveLessonModel(const ProgramFolder& folder, const QString& topicName, const QString& lessonName,
                                        const LessonModel& model)
{
    const QString sentencePath = folder.path(SentenceFileName(topicName, lessonName));
    const QString answerPath = folder.path(AnswerFileName(topicName, lessonName));
    filepair::finishInterruptedWrite(sentencePath, answerPath);
    return filepair::writeBoth({sentencePath, model.sentenceBytes()}, {answerPath, model.answerBytes()},
                               QStringLiteral("The lesson's sentence file was saved, but its answer file was not, so "
                                              "the two no longer match. "));
}
