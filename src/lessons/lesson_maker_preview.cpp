#include "lessons/lesson_maker_preview.h"

#include "lessons/review.h"
#include "lessons/sentence_parse.h"
#include "lessons/unlock_form.h"

#include <QWindow>

namespace {

Lesson oneSentence(const PreviewItem& item) { return Lesson{{item.line.sentence}, {item.line.answer}}; }

// The state a chooser would leave for the item's lesson, with the sentence parsed as a chest does.
void prepareChest(AppContext& context, const PreviewItem& item)
{
    ProgramState& state = context.state;
    state = ProgramState{};
    state.TopicName = item.topic;
    state.DirectionsText = item.directions.quest;
    ParseQuestSentence(state, oneSentence(item), 0, item.directions.quest,
                       {TranslationTable::of(context.folder), RandomSource::program()});
}

}  // namespace

QPixmap chestPreview(AppContext& context, const PreviewItem& item)
{
    prepareChest(context, item);
    UnlockForm form(context, {}, nullptr);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    return form.grab();
}

QPixmap reviewPreview(AppContext& context, const PreviewItem& item)
{
    ProgramState& state = context.state;
    state = ProgramState{};
    state.TopicName = item.topic;
    state.DirectionsText = item.directions.review;
    Review review(context, oneSentence(item));
    return review.grab();
}

void playChest(AppContext& context, const PreviewItem& item, QWidget* over)
{
    prepareChest(context, item);
    auto* form = new UnlockForm(context, {}, over);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    if (form->windowHandle() && over && over->windowHandle())
        form->windowHandle()->setTransientParent(over->windowHandle());
    form->activateWindow();
}
