#include "lessons/lesson_maker_session.h"

#include "lessons/lesson_check.h"

#include <QUndoCommand>

class DraftCommand : public QUndoCommand {
public:
    DraftCommand(LessonMakerSession& session, const QString& text, LessonDraft before, LessonDraft after, int mergeKey)
        : QUndoCommand(text), session_(session), before_(std::move(before)), after_(std::move(after)), mergeKey_(mergeKey)
    {
    }

    void undo() override { session_.setDraft(before_); }
    void redo() override { session_.setDraft(after_); }
    int id() const override { return mergeKey_ == 0 ? -1 : mergeKey_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        after_ = static_cast<const DraftCommand*>(other)->after_;
        return true;
    }

private:
    LessonMakerSession& session_;
    LessonDraft before_;
    LessonDraft after_;
    int mergeKey_;
};

LessonMakerSession::LessonMakerSession(QString topic, QString lesson, LessonDraft draft, TranslationTable translations)
    : topic_(std::move(topic)), lesson_(std::move(lesson)), draft_(std::move(draft)), translations_(std::move(translations))
{
    recheck();
}

void LessonMakerSession::change(const QString& what, const std::function<void(LessonDraft&)>& edit, int mergeKey)
{
    LessonDraft after = draft_;
    edit(after);
    if (after == draft_)
        return;
    undo_.push(new DraftCommand(*this, what, draft_, std::move(after), mergeKey));
}

void LessonMakerSession::setDraft(const LessonDraft& draft)
{
    draft_ = draft;
    recheck();
    if (onChanged_)
        onChanged_();
}

QString LessonMakerSession::sentenceFileName() const { return topic_ + QLatin1Char('/') + lesson_ + QStringLiteral(".que"); }

void LessonMakerSession::recheck()
{
    findings_.clear();
    FindingSink sink(findings_);
    const LessonFiles files{sentenceFileName(), topic_ + QLatin1Char('/') + lesson_ + QStringLiteral(".ans")};
    CheckLesson(draft_.model.lesson(), files, &translations_, sink);
    if (draft_.model.size() == 0)
        sink.error(files.sentenceFile, 0, QStringLiteral("the lesson has no sentences yet"));
    const auto directionsFault = [&](const QString& text, const char* where) {
        if (text.trimmed().isEmpty())
            sink.error(files.sentenceFile, 0, QStringLiteral("the %1 directions are empty").arg(QLatin1String(where)));
        else if (text.count(QLatin1Char('%')) > 1)
            sink.warning(files.sentenceFile, 0,
                         QStringLiteral("the %1 directions hold more than one \"%\"; only the last is replaced by "
                                        "the name of the code").arg(QLatin1String(where)));
    };
    QList<MakerKind> kinds;
    for (qsizetype i = 0; i < draft_.model.size(); ++i) {
        const MakerKind kind = makerKindOf(draft_.model.item(i));
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    if (kinds.size() > 1)
        sink.warning(files.sentenceFile, 0,
                     QStringLiteral("the sentences ask %1 different things, and one set of directions is shown for "
                                    "all of them: write directions that fit every sentence").arg(kinds.size()));
    directionsFault(draft_.directions.quest, "quest");
    directionsFault(draft_.directions.review, "review");
    directionsFault(draft_.directions.worksheet, "worksheet");
    if (draft_.directions.worksheet.contains(QLatin1Char('%')))
        sink.warning(files.sentenceFile, 0,
                     QStringLiteral("the worksheet directions are printed as they are: \"%\" is not replaced there"));
}

bool LessonMakerSession::hasErrors() const
{
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const Finding& f) { return f.severity == Finding::Severity::Error; });
}
