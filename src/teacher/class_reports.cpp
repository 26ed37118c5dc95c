#include "teacher/class_reports.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString ReportFont = QStringLiteral("Times New Roman");
constexpr qreal TitlePoints = 20;
constexpr qreal BodyPoints = 12;

QTextDocument& cleared(QTextDocument& document)
{
    document.clear();
    return document;
}

// Writes a report as a word processor's text box takes typing: the formatting is set first and holds
// for the text that follows until it is set anew; a line feed starts a new paragraph, which keeps the
// paragraph's alignment.
class ReportComposer {
public:
    // Empties the document first.
    explicit ReportComposer(QTextDocument& document) : cursor_(&cleared(document)) {}

    void align(Qt::Alignment alignment)
    {
        QTextBlockFormat block = cursor_.blockFormat();
        block.setAlignment(alignment);
        cursor_.setBlockFormat(block);
    }
    void font(qreal points)
    {
        format_.setFontFamilies(QStringList{ReportFont});
        format_.setFontPointSize(points);
    }
    void bold(bool on) { format_.setFontWeight(on ? QFont::Bold : QFont::Normal); }
    void italic(bool on) { format_.setFontItalic(on); }
    void underline(bool on) { format_.setFontUnderline(on); }

    void append(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                cursor_.setCharFormat(format_);
                cursor_.insertBlock(cursor_.blockFormat(), format_);
            }
            if (!lines[i].isEmpty())
                cursor_.insertText(lines[i], format_);
        }
    }

private:
    QTextCursor cursor_;
    QTextCharFormat format_;
};

struct Indents {
    QString topic;
    QString lesson;
};

// Lines 4 and later of a record: a line beginning with "*" heads a topic's group and the line after
// it is a lesson line; the line after a lesson line is its result.
void appendResults(ReportComposer& report, const QStringList& record, const Indents& indents)
{
    qsizetype i = RecordHeaderLines;
    while (i < record.size()) {
        QString lesson = record[i++];
        if (lesson.startsWith(QLatin1Char('*'))) {
            report.bold(true);
            report.append(indents.topic + QStringLiteral("Topic:  ") + lesson.mid(1) + QLatin1Char('\n'));
            report.bold(false);
            if (i == record.size())
                break;
            lesson = record[i++];
        }
        const QString result = record.value(i++); // a lesson line at the very end has no result line
        report.append(indents.lesson + lesson + QStringLiteral("  (") + result + QStringLiteral(")\n"));
    }
}

QString nameOf(const QStringList& record)
{
    return recordLine(record, 2) + QLatin1Char(' ') + recordLine(record, 3);
}

} // namespace

void BuildClassReport(QTextDocument& document, const QString& className, const ClassRecords& records,
                      const QString& today)
{
    ReportComposer report(document);
    report.align(Qt::AlignHCenter);
    report.font(TitlePoints);
    report.bold(true);
    report.underline(true);
    report.append(QStringLiteral("Class Summary Report for ") + className + QStringLiteral("\n\n"));

    report.align(Qt::AlignLeft);
    report.font(BodyPoints);
    report.bold(false);
    report.underline(false);
    report.append(QStringLiteral("Report Date: ") + today + QLatin1Char('\n'));
    report.append(QStringLiteral("Total Students: ") + QString::number(records.fileCount) + QStringLiteral("\n\n"));

    const Indents indents{QStringLiteral("     "), QStringLiteral("          ")};
    for (const QStringList& record : records.readable) {
        report.bold(true);
        report.underline(true);
        report.append(nameOf(record) + QLatin1Char('\n'));
        report.bold(false);
        report.underline(false);
        report.italic(true);
        report.append(QStringLiteral("Date last accessed: ") + recordLine(record, 1) + QLatin1Char('\n'));
        report.italic(false);
        appendResults(report, record, indents);
        report.append(QStringLiteral("\n"));
    }
}

void BuildStudentReport(QTextDocument& document, const QString& studentName, const QStringList& record,
                        const QString& today)
{
    ReportComposer report(document);
    report.align(Qt::AlignHCenter);
    report.font(TitlePoints);
    report.underline(true);
    report.append(QStringLiteral("Syntavo Report for ") + studentName + QStringLiteral("\n\n"));

    report.align(Qt::AlignLeft);
    report.font(BodyPoints);
    report.underline(false);
    report.append(QStringLiteral("Report Date: ") + today + QLatin1Char('\n'));
    report.bold(true);
    report.italic(true);
    report.append(QStringLiteral("(Student last used Syntavo on ") + recordLine(record, 1) + QStringLiteral(")\n\n"));
    report.italic(false);
    report.underline(true);
    report.append(QStringLiteral("Lesson Summary:\n\n"));
    report.bold(false);
    report.underline(false);

    appendResults(report, record, Indents{QString(), QStringLiteral("     ")});
    report.append(QStringLiteral("\n"));
}

QString recordsLeftOutText(qsizetype unreadable)
{
    return QStringLiteral("Error: %1 student record(s) of this class could not be read and are left out of the report.")
        .arg(unreadable);
}
