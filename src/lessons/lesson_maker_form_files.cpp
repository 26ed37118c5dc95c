// The Lesson Maker's buttons that change the lesson files: a new topic, a new lesson, rename, copy,
// delete to the trash and restore, import and export. Each asks what it needs, hands the change to
// the logic (new_topic, lesson_catalogue_edit, lesson_trash, lesson_import, lesson_export) and
// shows what came of it.
#include "lessons/lesson_catalogue_edit.h"
#include "lessons/lesson_export.h"
#include "lessons/lesson_import.h"
#include "lessons/lesson_maker_form.h"
#include "lessons/lesson_names.h"
#include "lessons/lesson_trash.h"
#include "lessons/new_topic.h"
#include "platform/atomic_file.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

// Tells the teacher why a change was not made; true when it was.
bool told(Platform& platform, const LessonEdit& edit, QWidget* over)
{
    if (edit.ok())
        return true;
    platform.messageBox(edit.message, MessageButtons::Ok, LessonMakerTitle, over);
    return false;
}

}  // namespace

void LessonMakerForm::newTopic()
{
    if (!mayLeaveLesson())
        return;
    Platform& platform = context_.platform;
    const std::optional<QString> name = platform.inputBox(QStringLiteral("The name of the new topic:"), QStringLiteral("New Topic"), {}, this);
    if (!name || name->trimmed().isEmpty())
        return;
    if (const QString problem = newTopicNameProblem(context_.folder, name->trimmed()); !problem.isEmpty()) {
        platform.messageBox(problem, MessageButtons::Ok, QStringLiteral("New Topic"), this);
        return;
    }
    const std::optional<QString> title =
        platform.inputBox(QStringLiteral("The title of its quest, as the quest chooser shows it:"), QStringLiteral("New Topic"),
                          QStringLiteral("The Quest of ") + name->trimmed(), this);
    if (!title)
        return;
    const std::optional<QString> theme = platform.chooseFromList(QStringLiteral("The place of its quest:"),
                                                                 QStringLiteral("New Topic"), AvailableThemes(context_.folder), this);
    if (!theme)
        return;
    if (told(platform, CreateTopic(context_.folder, {name->trimmed(), title->trimmed(), *theme}), this)) {
        session_.reset();
        fillTopics(name->trimmed());
        fillLessons();
        openLesson(QString());
    }
}

void LessonMakerForm::newLesson()
{
    if (!mayLeaveLesson())
        return;
    Platform& platform = context_.platform;
    const QString topic = topics_->currentText();
    const std::optional<QString> name = platform.inputBox(
        QStringLiteral("The name of the new lesson, with its level first (for example \"Level 1 - Finding Verbs\"):"),
        QStringLiteral("New Lesson"), QStringLiteral("Level 1 - "), this);
    if (!name)
        return;
    const QStringList kinds = {makerKindName(MakerKind::FindWords), makerKindName(MakerKind::Punctuation),
                               makerKindName(MakerKind::Choose), makerKindName(MakerKind::ChooseForWord)};
    const std::optional<QString> kindName =
        platform.chooseFromList(QStringLiteral("What its sentences ask (each sentence can be changed later):"),
                                QStringLiteral("New Lesson"), kinds, this);
    if (!kindName)
        return;
    const MakerKind kind = static_cast<MakerKind>(kinds.indexOf(*kindName));
    if (told(platform, CreateLesson(context_.folder, topic, name->trimmed(), defaultDirections(kind)), this)) {
        session_.reset();
        fillLessons(name->trimmed());
        openLesson(name->trimmed());
        if (session_) {
            session_->change(QStringLiteral("Add a sentence"), [&](LessonDraft& draft) {
                draft.model.insertItem(0, newMakerItem(kind, QStringLiteral("Type the first sentence here.")));
            });
            sentences_->setCurrentRow(0);
        }
    }
}

void LessonMakerForm::renameLesson()
{
    if (!session_ || !mayLeaveLesson())
        return;
    const std::optional<QString> name = context_.platform.inputBox(QStringLiteral("The new name of the lesson:"),
                                                                   QStringLiteral("Rename Lesson"), session_->lesson(), this);
    if (!name || name->trimmed() == session_->lesson())
        return;
    const QString topic = session_->topic();
    const QString old = session_->lesson();
    if (told(context_.platform, RenameLesson(context_.folder, topic, old, name->trimmed()), this)) {
        session_.reset();
        fillLessons(name->trimmed());
        openLesson(name->trimmed());
    }
}

void LessonMakerForm::copyLesson()
{
    if (!session_ || !mayLeaveLesson())
        return;
    const std::optional<QString> name = context_.platform.inputBox(
        QStringLiteral("The name of the copy:"), QStringLiteral("Copy Lesson"), session_->lesson() + QStringLiteral(" (copy)"), this);
    if (!name)
        return;
    if (told(context_.platform, CopyLesson(context_.folder, session_->topic(), session_->lesson(), name->trimmed()), this)) {
        session_.reset();
        fillLessons(name->trimmed());
        openLesson(name->trimmed());
    }
}

void LessonMakerForm::deleteLesson()
{
    if (!session_)
        return;
    const QString lesson = session_->lesson();
    const MessageAnswer answer = context_.platform.messageBox(
        QStringLiteral("Delete the lesson \"%1\"? It goes to the lesson trash, and \"Restore...\" brings it back.")
            .arg(lesson),
        MessageButtons::YesNoDefaultNo, QStringLiteral("Delete Lesson"), this);
    if (answer != MessageAnswer::Yes)
        return;
    if (told(context_.platform, DeleteLesson(context_.folder, session_->topic(), lesson), this)) {
        session_.reset();
        fillLessons();
        openLesson(lessons_->currentText());
    }
}

void LessonMakerForm::restoreLesson()
{
    if (!mayLeaveLesson())
        return;
    const QString topic = topics_->currentText();
    const QList<TrashedLesson> trashed = ListTrashedLessons(context_.folder, topic);
    if (trashed.isEmpty()) {
        context_.platform.messageBox(QStringLiteral("No lesson of \"%1\" is in the lesson trash.").arg(topic),
                                     MessageButtons::Ok, QStringLiteral("Restore Lesson"), this);
        return;
    }
    QStringList entries;
    for (const TrashedLesson& lesson : trashed)
        entries << QStringLiteral("%1 (deleted %2)").arg(lesson.lesson, lesson.deleted.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const std::optional<QString> chosen =
        context_.platform.chooseFromList(QStringLiteral("The lesson to bring back:"), QStringLiteral("Restore Lesson"), entries, this);
    if (!chosen)
        return;
    const TrashedLesson& lesson = trashed.at(entries.indexOf(*chosen));
    if (told(context_.platform, RestoreLesson(context_.folder, lesson), this)) {
        session_.reset();
        fillLessons(lesson.lesson);
        openLesson(lesson.lesson);
    }
}

void LessonMakerForm::importLesson()
{
    if (!session_)
        return;
    Platform& platform = context_.platform;
    const std::optional<QString> path = platform.openFileDialog(
        QStringLiteral("Import Questions"), QStringLiteral("Questions (*.gift *.txt *.csv)"), this);
    if (!path)
        return;
    const LessonImportFile file = importLessonFile(*path);
    if (!file.ok()) {
        platform.messageBox(file.error, MessageButtons::Ok, QStringLiteral("Import Questions"), this);
        return;
    }
    const LessonImport& import = file.import;
    QString text = QStringLiteral("%1 sentences can be added to \"%2\".").arg(import.items.size()).arg(session_->lesson());
    for (const RefusedQuestion& refused : import.refused)
        text += QStringLiteral("\nLine %1 cannot be taken: %2").arg(refused.line).arg(refused.reason);
    if (import.items.isEmpty()) {
        platform.messageBox(text, MessageButtons::Ok, QStringLiteral("Import Questions"), this);
        return;
    }
    if (platform.messageBox(text + QStringLiteral("\n\nAdd them at the end of the lesson?"), MessageButtons::YesNo,
                            QStringLiteral("Import Questions"), this) != MessageAnswer::Yes)
        return;
    session_->change(QStringLiteral("Import sentences"), [&](LessonDraft& draft) {
        for (const LessonItem& item : import.items)
            draft.model.insertItem(draft.model.size(), item);
    });
}

void LessonMakerForm::exportLesson()
{
    if (!session_)
        return;
    Platform& platform = context_.platform;
    if (session_->modified()) {
        platform.messageBox(QStringLiteral("Save the lesson first: the export is made from the saved lesson."),
                            MessageButtons::Ok, QStringLiteral("Export Lesson"), this);
        return;
    }
    const std::optional<QString> path = platform.saveFileDialog(
        QStringLiteral("Export Lesson"), QStringLiteral("GIFT questions (*.gift);;Moodle XML questions (*.xml)"), this);
    if (!path)
        return;
    const QuizFormat format =
        QFileInfo(*path).suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0 ? QuizFormat::MoodleXml : QuizFormat::Gift;
    const LessonExport exported = ::exportLesson(context_.folder, session_->topic(), session_->lesson(), format);
    if (!exported.ok()) {
        platform.messageBox(exported.error, MessageButtons::Ok, QStringLiteral("Export Lesson"), this);
        return;
    }
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(*path, exported.bytes);
    QString text = written.ok ? QStringLiteral("%1 questions were written to \"%2\".").arg(exported.questionCount).arg(*path)
                              : written.error;
    for (const QString& note : exported.notes)
        text += QLatin1Char('\n') + note;
    platform.messageBox(text, MessageButtons::Ok, QStringLiteral("Export Lesson"), this);
}
