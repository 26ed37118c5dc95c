/*
 * Turns a proposed name into either an empty string or one message for the teacher, the first
 * problem found. The checks of form look at the text alone. The checks for a new name run those
 * first and read the catalogue and the folders only afterwards, so a malformed new name is never
 * looked up on disk. Whether a name is taken is decided ignoring letter case, and the answer holds
 * only for the moment of the listing.
 */
#include "lessons/lesson_names.h"

#include "lessons/lesson_trash.h"
#include "platform/portable_name.h"
#include "quest/catalogue.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Folders of the program folder that a topic folder must never be, even before they exist.
const QStringList KeptFolderNames = {QStringLiteral("graphics"), QStringLiteral("sounds"), QStringLiteral("students"),
                                     LessonTrashFolderName};

QString portableNameProblem(const QString& name, const QString& what, qsizetype maxLength)
{
    using portablename::Fault;
    switch (portablename::faultOf(name, maxLength)) {
    case Fault::None:
        return {};
    case Fault::Empty:
        return QStringLiteral("Please type a name for the %1.").arg(what);
    case Fault::TooLong:
        return QStringLiteral("A %1 name can be at most %2 characters long; this one has %3.")
            .arg(what)
            .arg(maxLength)
            .arg(name.size());
    case Fault::ForbiddenCharacter:
        return QStringLiteral("A %1 name cannot contain any of these characters: \\ / : * ? \" < > |").arg(what);
    case Fault::ControlCharacter:
        return QStringLiteral("A %1 name cannot contain tabs, line breaks or other control characters.").arg(what);
    case Fault::DotAtEnd:
        return QStringLiteral("A %1 name cannot begin or end with a dot.").arg(what);
    case Fault::BlankAtEnd:
        return QStringLiteral("A %1 name cannot begin or end with a blank.").arg(what);
    case Fault::DeviceName:
        return QStringLiteral("\"%1\" is a name that Windows keeps for a device; please choose another %2 name.")
            .arg(name, what);
    }
    // Reached only by a value that no case names, since each case above returns.
    return {};
}

bool hasControlCharacter(const QString& text)
{
    // A lone half of a surrogate pair counts as a control character here, because such text has no
    // valid encoding to be written in.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }) ||
           !text.isValidUtf16();
}

bool containsIgnoringCase(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString topicNameProblem(const QString& name)
{
    return portableNameProblem(name, QStringLiteral("topic"), MaxTopicNameLength);
}

QString lessonNameProblem(const QString& name)
{
    // The length limit covers the level prefix too: "Level 1 - " takes 10 of the 40 characters and
    // leaves 30 for the rest.
    if (const QString problem = portableNameProblem(name, QStringLiteral("lesson"), MaxLessonNameLength);
        !problem.isEmpty())
        return problem;
    // Accepts several digits on purpose of the next check: "Level 12 - Verbs" matches and is told
    // that its level is wrong, not its form. The \S refuses a second blank, or nothing, after the
    // dash.
    static const QRegularExpression levelForm(QStringLiteral("^Level ([0-9]+) - \\S"));
    const QRegularExpressionMatch match = levelForm.match(name);
    if (!match.hasMatch()) {
        return QStringLiteral("A lesson name begins with its level and a dash, then the name, as in \"Level 1 - "
                              "Finding Nouns\"; the level is 1, 2 or 3.");
    }
    const int level = match.captured(1).toInt();
    // The size test catches "01", whose value 1 would pass the range. A number too large for an
    // int converts to 0 and so fails as below 1.
    if (level < 1 || level > HighestLessonLevel || match.captured(1).size() > 1)
        return QStringLiteral("The level of a lesson is 1, 2 or 3, not %1.").arg(match.captured(1));
    return {};
}

QString questTitleProblem(const QString& title)
{
    if (title.trimmed().isEmpty())
        return QStringLiteral("Please type a title for the quest.");
    if (title.size() > MaxQuestTitleLength) {
        return QStringLiteral("A quest title can be at most %1 characters long; this one has %2.")
            .arg(MaxQuestTitleLength)
            .arg(title.size());
    }
    if (hasControlCharacter(title))
        return QStringLiteral("A quest title cannot contain tabs, line breaks or other control characters.");
    // front() and back() need a title that is not empty, which the first check has made sure of.
    if (title.front().isSpace() || title.back().isSpace())
        return QStringLiteral("A quest title cannot begin or end with a blank.");
    return {};
}

QString newTopicNameProblem(const ProgramFolder& folder, const QString& name)
{
    if (const QString problem = topicNameProblem(name); !problem.isEmpty())
        return problem;
    // Asked before the folders, so that a topic in the catalogue gets the more exact message even
    // when its folder exists as well.
    if (containsIgnoringCase(LoadQuestCatalogue(folder).topics, name))
        return QStringLiteral("There is a topic \"%1\" already.").arg(name);
    if (containsIgnoringCase(KeptFolderNames, name) || folderHoldsName(folder.root(), name)) {
        return QStringLiteral("The program folder holds \"%1\" already (or keeps the name for its own); please "
                              "choose another topic name.")
            .arg(name);
    }
    return {};
}

QString newLessonNameProblem(const ProgramFolder& folder, const QString& topic, const QString& name)
{
    if (const QString problem = lessonNameProblem(name); !problem.isEmpty())
        return problem;
    return lessonNameTakenProblem(folder, topic, name);
}

QString lessonNameTakenProblem(const ProgramFolder& folder, const QString& topic, const QString& name)
{
    if (containsIgnoringCase(ListLessons(folder, topic), name))
        return QStringLiteral("The topic \"%1\" has a lesson \"%2\" already.").arg(topic, name);
    const QString topicFolder = folder.path(QLatin1Char('\\') + topic);
    // Each file is looked up by itself, so a stray "Level 1 - Nouns.ans" without its .que still
    // blocks the name "Level 1 - Nouns".
    for (const char* extension : {".que", ".ans"}) {
        const QString file = name + QLatin1String(extension);
        if (folderHoldsName(topicFolder, file))
            return QStringLiteral("The topic folder \"%1\" holds a file \"%2\" already.").arg(topic, file);
    }
    return {};
}

bool staysInsideItsFolder(const QString& name)
{
    using portablename::Fault;
    // Existing names may be longer than a new one is allowed to be, so the limit is set out of
    // reach. Faults of a dot, a blank or a device name pass as well, which is why "." and ".." are
    // refused by name.
    const Fault fault = portablename::faultOf(name, std::numeric_limits<qsizetype>::max());
    return fault != Fault::Empty && fault != Fault::ForbiddenCharacter && fault != Fault::ControlCharacter &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

bool folderHoldsName(const QString& folderPath, const QString& name)
{
    // Compares against a listing so that letter case is ignored even where the file system tells
    // it apart. A folder that does not exist lists nothing, so the answer is false.
    const QStringList entries =
        QDir(folderPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return containsIgnoringCase(entries, name);
}
