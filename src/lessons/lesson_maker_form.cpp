/*
 * Builds the Lesson Maker window and keeps its controls in step with one editing session. Choosing
 * a lesson creates the session. Edits to the sentences and directions go through the session's
 * change function, and its callback runs showDraft, which refills the controls from the draft, so
 * the draft and not the widgets holds the truth. While the controls are being refilled, showing_
 * is set so that their signals are not taken for the teacher's edits. The preview follows a little
 * later, on a timer. Before another lesson is opened or the teacher leaves, mayLeaveLesson must
 * agree, because the session and its undo history are thrown away.
 */
#include "lessons/lesson_maker_form.h"

#include "lessons/answer_line.h"
#include "lessons/lesson_maker_files.h"
#include "lessons/lesson_maker_preview.h"
#include "lessons/tokens.h"
#include "quest/catalogue.h"
#include "shell/announce.h"
#include "shell/screen_style.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor Background(0, 64, 128);
// Each change starts the timer afresh, so a burst of typing is drawn once, this long after the
// last key.
constexpr int PreviewDelayMs = 150;
// The widest the picture is drawn; half of it, 230, is the least width of the label that holds it.
constexpr int PreviewWidth = 460;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* button(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

// A label for a box: read out with the box by a screen reader, and Alt+key moves to the box.
QLabel* labelFor(const QString& text, QWidget* box, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    // The accessible name is the label without its shortcut sign and colon, so "&Topic:" is read
    // out as "Topic".
    box->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

// The order here is the order of the entries in the kind box: an index in that box is an index in
// this list, both when an item is shown and when the teacher picks a kind.
const QList<MakerKind> Kinds = {MakerKind::FindWords, MakerKind::Punctuation, MakerKind::Choose, MakerKind::ChooseForWord};

}  // namespace

// The controls must exist before the topics are filled in. chooseTopic is called by hand because
// filling a combo box from code does not send the activated signal its handler is connected to.
LessonMakerForm::LessonMakerForm(AppContext& context)
    : context_(context),
      playContext_{playState_, context.platform, context.sound, context.speech, context.folder, context.navigator}
{
    setUpMainWindow(this, QStringLiteral("LessonMaker"), LessonMakerTitle, Background);
    // The window deletes itself when it closes, which is why showLessonMakerForm can create it
    // without keeping an owner for it.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    fillTopics();
    chooseTopic();
}

LessonMakerForm::~LessonMakerForm() = default;

void LessonMakerForm::buildControls()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page"));
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    auto* column = new QVBoxLayout(page);
    column->addWidget(buildLessonRow());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildSentenceList(), 3);
    middle->addWidget(buildItemEditor(), 4);
    middle->addWidget(buildPreview(), 4);
    column->addLayout(middle, 1);
    column->addWidget(buildBottomRow());

    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(PreviewDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, &LessonMakerForm::drawPreview);
}

QWidget* LessonMakerForm::buildLessonRow()
{
    auto* row = new QGroupBox(QStringLiteral("Topic and lesson"), this);
    auto* layout = new QGridLayout(row);
    topics_ = new QComboBox(row);
    topics_->setObjectName(QStringLiteral("Topics"));
    lessons_ = new QComboBox(row);
    lessons_->setObjectName(QStringLiteral("Lessons"));
    layout->addWidget(labelFor(QStringLiteral("&Topic:"), topics_, row), 0, 0);
    layout->addWidget(topics_, 0, 1);
    QPushButton* newTopic = button(QStringLiteral("New Topic..."), row);
    layout->addWidget(newTopic, 0, 2);
    layout->addWidget(labelFor(QStringLiteral("&Lesson:"), lessons_, row), 1, 0);
    layout->addWidget(lessons_, 1, 1);
    auto* actions = new QHBoxLayout;
    QPushButton* newLessonButton = button(QStringLiteral("New Lesson..."), row);
    QPushButton* rename = button(QStringLiteral("Rename..."), row);
    QPushButton* copy = button(QStringLiteral("Copy..."), row);
    QPushButton* remove = button(QStringLiteral("Delete..."), row);
    QPushButton* restore = button(QStringLiteral("Restore..."), row);
    QPushButton* import = button(QStringLiteral("Import..."), row);
    QPushButton* exportButton = button(QStringLiteral("Export..."), row);
    for (QPushButton* b : {newLessonButton, rename, copy, remove, restore, import, exportButton})
        actions->addWidget(b);
    actions->addStretch();
    layout->addLayout(actions, 1, 2);
    layout->setColumnStretch(1, 1);
    // These four act on the open lesson, so openLesson turns them off when there is none. New
    // Lesson, Restore and Import are left out of the list and stay usable in a topic without
    // lessons.
    lessonControls_ << rename << copy << remove << exportButton;

    // The activated signal comes from the teacher's choice only, not from setCurrentIndex or
    // setCurrentText. So the boxes can be filled, or put back after a refusal, without opening a
    // lesson again.
    connect(topics_, &QComboBox::activated, this, [this] { chooseTopic(); });
    connect(lessons_, &QComboBox::activated, this, [this] { chooseLesson(); });
    connect(newTopic, &QPushButton::clicked, this, &LessonMakerForm::newTopic);
    connect(newLessonButton, &QPushButton::clicked, this, &LessonMakerForm::newLesson);
    connect(rename, &QPushButton::clicked, this, &LessonMakerForm::renameLesson);
    connect(copy, &QPushButton::clicked, this, &LessonMakerForm::copyLesson);
    connect(remove, &QPushButton::clicked, this, &LessonMakerForm::deleteLesson);
    connect(restore, &QPushButton::clicked, this, &LessonMakerForm::restoreLesson);
    connect(import, &QPushButton::clicked, this, &LessonMakerForm::importLesson);
    connect(exportButton, &QPushButton::clicked, this, &LessonMakerForm::exportLesson);
    return row;
}

QWidget* LessonMakerForm::buildSentenceList()
{
    auto* box = new QGroupBox(QStringLiteral("Sentences"), this);
    auto* layout = new QVBoxLayout(box);
    sentences_ = new QListWidget(box);
    sentences_->setObjectName(QStringLiteral("Sentences"));
    sentences_->setAccessibleName(QStringLiteral("Sentences"));
    layout->addWidget(sentences_, 1);
    auto* buttons = new QGridLayout;
    QPushButton* add = button(QStringLiteral("&Add Sentence"), box);
    QPushButton* remove = button(QStringLiteral("Delete Sentence"), box);
    QPushButton* up = button(QStringLiteral("Move &Up"), box);
    QPushButton* down = button(QStringLiteral("Move &Down"), box);
    buttons->addWidget(add, 0, 0);
    buttons->addWidget(remove, 0, 1);
    buttons->addWidget(up, 1, 0);
    buttons->addWidget(down, 1, 1);
    layout->addLayout(buttons);
    lessonControls_ << box;
    // This signal also comes when code clears the list or sets its row. While showDraft does that,
    // showing_ holds it back, and showDraft then calls showItem once itself.
    connect(sentences_, &QListWidget::currentRowChanged, this, [this] {
        if (!showing_)
            showItem();
    });
    connect(add, &QPushButton::clicked, this, &LessonMakerForm::addSentence);
    connect(remove, &QPushButton::clicked, this, &LessonMakerForm::deleteSentence);
    connect(up, &QPushButton::clicked, this, [this] { moveSentence(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveSentence(1); });
    return box;
}

QWidget* LessonMakerForm::buildItemEditor()
{
    auto* box = new QGroupBox(QStringLiteral("The sentence"), this);
    auto* layout = new QVBoxLayout(box);
    auto* form = new QFormLayout;
    kind_ = new QComboBox(box);
    kind_->setObjectName(QStringLiteral("Kind"));
    for (const MakerKind kind : Kinds)
        kind_->addItem(makerKindName(kind));
    form->addRow(labelFor(QStringLiteral("&Kind:"), kind_, box), kind_);
    sentence_ = new QLineEdit(box);
    sentence_->setObjectName(QStringLiteral("SentenceText"));
    form->addRow(labelFor(QStringLiteral("&Sentence:"), sentence_, box), sentence_);
    layout->addLayout(form);

    tokens_ = new QListWidget(box);
    tokens_->setObjectName(QStringLiteral("Words"));
    tokens_->setAccessibleName(QStringLiteral("Words"));
    tokens_->setFlow(QListView::LeftToRight);
    tokens_->setWrapping(true);
    tokens_->setResizeMode(QListView::Adjust);
    tokens_->setSpacing(4);
    tokens_->setMinimumHeight(64);
    tokens_->setMaximumHeight(96);
    layout->addWidget(heading(QStringLiteral("Words and marks (click to change):"), box));
    layout->addWidget(tokens_);
    tokenHint_ = new QLabel(box);
    tokenHint_->setWordWrap(true);
    layout->addWidget(tokenHint_);

    // The pages are found by number in showItem: 0 for finding words, 1 for punctuation and 2 for
    // both kinds with choices. A page added in between would shift the later ones.
    kindPages_ = new QStackedWidget(box);
    auto* findPage = new QWidget(kindPages_);
    auto* findForm = new QFormLayout(findPage);
    codeToGive_ = new QComboBox(findPage);
    codeToGive_->setObjectName(QStringLiteral("CodeToGive"));
    codeToFind_ = new QComboBox(findPage);
    codeToFind_->setObjectName(QStringLiteral("CodeToFind"));
    findForm->addRow(labelFor(QStringLiteral("Part of speech a click &gives:"), codeToGive_, findPage), codeToGive_);
    findForm->addRow(labelFor(QStringLiteral("Part of speech to &find:"), codeToFind_, findPage), codeToFind_);
    kindPages_->addWidget(findPage);

    auto* markPage = new QWidget(kindPages_);
    auto* markForm = new QFormLayout(markPage);
    markToFind_ = new QComboBox(markPage);
    markToFind_->setObjectName(QStringLiteral("MarkToFind"));
    markForm->addRow(labelFor(QStringLiteral("Mark to &find:"), markToFind_, markPage), markToFind_);
    kindPages_->addWidget(markPage);

    auto* choicePage = new QWidget(kindPages_);
    auto* choiceForm = new QFormLayout(choicePage);
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        choices_[i] = new QLineEdit(choicePage);
        choices_[i]->setObjectName(QStringLiteral("Choice_%1").arg(i + 1));
        choiceForm->addRow(labelFor(QStringLiteral("Choice &%1:").arg(i + 1), choices_[i], choicePage), choices_[i]);
        // textEdited is sent for typing but not for setText, so refilling the boxes makes no
        // change to the draft. All the choices are sent together with the number of the right one,
        // which counts from 1: no selection, index -1, becomes 0.
        connect(choices_[i], &QLineEdit::textEdited, this, [this] {
            QStringList texts;
            for (QLineEdit* choice : choices_)
                texts << choice->text();
            const int right = rightChoice_->currentIndex() + 1;
            changeItem(QStringLiteral("Change the choices"),
                       [&](const LessonItem& item) { return withChoices(item, texts, right); }, choicesKey(selectedRow()));
        });
    }
    rightChoice_ = new QComboBox(choicePage);
    rightChoice_->setObjectName(QStringLiteral("RightChoice"));
    choiceForm->addRow(labelFor(QStringLiteral("&Right choice:"), rightChoice_, choicePage), rightChoice_);
    highlighted_ = new QLabel(choicePage);
    highlighted_->setObjectName(QStringLiteral("HighlightedWord"));
    choiceForm->addRow(QStringLiteral("Highlighted word:"), highlighted_);
    kindPages_->addWidget(choicePage);
    layout->addWidget(kindPages_);

    auto* directions = new QGroupBox(QStringLiteral("Directions of the lesson (% stands for the part of speech or mark)"), box);
    auto* directionsForm = new QFormLayout(directions);
    questDirections_ = new QLineEdit(directions);
    reviewDirections_ = new QLineEdit(directions);
    worksheetDirections_ = new QLineEdit(directions);
    directionsForm->addRow(labelFor(QStringLiteral("&Quest:"), questDirections_, directions), questDirections_);
    directionsForm->addRow(labelFor(QStringLiteral("Re&view:"), reviewDirections_, directions), reviewDirections_);
    directionsForm->addRow(labelFor(QStringLiteral("&Worksheet:"), worksheetDirections_, directions), worksheetDirections_);
    layout->addWidget(directions);
    layout->addStretch();
    lessonControls_ << box;

    connect(kind_, &QComboBox::activated, this, [this](int index) {
        changeItem(QStringLiteral("Change the kind"),
                   [&](const LessonItem& item) { return withKind(item, Kinds.value(index)); });
    });
    // The merge key is made from the selected row, so typing in one sentence is kept apart from
    // typing in another.
    connect(sentence_, &QLineEdit::textEdited, this, [this](const QString& text) {
        changeItem(QStringLiteral("Type the sentence"), [&](const LessonItem& item) { return withSentence(item, text); },
                   sentenceTextKey(selectedRow()));
    });
    connect(tokens_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { clickToken(tokens_->row(item)); });
    connect(tokens_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { clickToken(tokens_->row(item)); });
    // Only the part of speech to find belongs to the item. The box for the part of speech a click
    // gives has no handler here; clickToken reads it when a word is clicked.
    connect(codeToFind_, &QComboBox::activated, this, [this] {
        const QString code = codeToFind_->currentData().toString();
        changeItem(QStringLiteral("Choose the part of speech to find"),
                   [&](const LessonItem& item) { return withTargetCode(item, code); });
    });
    // An item keeps its mark to find in targetCode, the same field that showItem reads for the
    // part of speech to find.
    connect(markToFind_, &QComboBox::activated, this, [this] {
        const QString mark = markToFind_->currentText();
        changeItem(QStringLiteral("Choose the mark to find"), [&](const LessonItem& item) {
            LessonItem changed = item;
            changed.targetCode = mark;
            return changed;
        });
    });
    connect(rightChoice_, &QComboBox::activated, this, [this](int index) {
        changeItem(QStringLiteral("Choose the right choice"), [&](const LessonItem& item) {
            LessonItem changed = item;
            // The right choice is stored counting from 1, with 0 for none. With three choices,
            // index 2 is stored as 3, and an index past the last choice is stored as 0.
            changed.rightChoice = index + 1 <= item.choices.size() ? index + 1 : 0;
            return changed;
        });
    });
    // Directions belong to the whole lesson and not to a sentence, so they go straight to the
    // session instead of through changeItem and can be typed with no sentence selected. The three
    // boxes share one key.
    for (QLineEdit* line : {questDirections_, reviewDirections_, worksheetDirections_}) {
        connect(line, &QLineEdit::textEdited, this, [this] {
            if (!session_)
                return;
            // The fields are given in the order worksheet, review, quest, which is the reverse of
            // the order of the boxes on the form. All three are strings, so the compiler would not
            // notice a swap.
            const DirectionsEntry typed{worksheetDirections_->text(), reviewDirections_->text(), questDirections_->text()};
            session_->change(QStringLiteral("Change the directions"),
                             [&](LessonDraft& draft) { draft.directions = typed; }, DirectionsKey);
        });
    }
    return box;
}

QWidget* LessonMakerForm::buildPreview()
{
    auto* box = new QGroupBox(QStringLiteral("As the child will see it"), this);
    auto* layout = new QVBoxLayout(box);
    auto* choice = new QHBoxLayout;
    asChest_ = new QRadioButton(QStringLiteral("In a &chest"), box);
    auto* inReview = new QRadioButton(QStringLiteral("In the re&view"), box);
    asChest_->setChecked(true);
    choice->addWidget(asChest_);
    choice->addWidget(inReview);
    choice->addStretch();
    layout->addLayout(choice);
    preview_ = new QLabel(box);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    preview_->setMinimumWidth(PreviewWidth / 2);
    layout->addWidget(preview_);
    QPushButton* play = button(QStringLiteral("&Play It"), box);
    play->setObjectName(QStringLiteral("Play"));
    layout->addWidget(play);
    findings_ = new QListWidget(box);
    findings_->setObjectName(QStringLiteral("CheckerMessages"));
    findings_->setWordWrap(true);
    layout->addWidget(labelFor(QStringLiteral("C&hecker:"), findings_, box));
    layout->addWidget(findings_, 1);
    lessonControls_ << box;
    // The two radio buttons share a parent and so exclude each other. This one toggles whichever
    // of them is clicked, so one connection covers both.
    connect(asChest_, &QRadioButton::toggled, this, &LessonMakerForm::schedulePreview);
    connect(play, &QPushButton::clicked, this, &LessonMakerForm::playAsChest);
    return box;
}

QWidget* LessonMakerForm::buildBottomRow()
{
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    undo_ = button(QStringLiteral("Undo"), row);
    redo_ = button(QStringLiteral("Redo"), row);
    undo_->setShortcut(QKeySequence::Undo);
    redo_->setShortcut(QKeySequence::Redo);
    save_ = button(QStringLiteral("Save"), row);
    save_->setObjectName(QStringLiteral("Save"));
    save_->setShortcut(QKeySequence::Save);
    QPushButton* doneButton = button(QStringLiteral("Done"), row);
    buttons->addWidget(undo_);
    buttons->addWidget(redo_);
    status_ = new QLabel(row);
    status_->setObjectName(QStringLiteral("Status"));
    buttons->addWidget(status_, 1);
    buttons->addWidget(save_);
    buttons->addWidget(doneButton);
    // The session is looked up at the click and not captured, because openLesson replaces it with
    // each lesson and there may be none.
    connect(undo_, &QPushButton::clicked, this, [this] {
        if (session_)
            session_->undoStack().undo();
    });
    connect(redo_, &QPushButton::clicked, this, [this] {
        if (session_)
            session_->undoStack().redo();
    });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(doneButton, &QPushButton::clicked, this, &LessonMakerForm::done);
    connect(findings_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int line = item->data(Qt::UserRole).toInt();
        if (line >= 1 && line <= sentences_->count())
            sentences_->setCurrentRow(line - 1);
    });
    return row;
}

// -- topic and lesson --------------------------------------------------------------------------

void LessonMakerForm::fillTopics(const QString& select)
{
    topics_->clear();
    const QuestCatalogue catalogue = LoadQuestCatalogue(context_.folder);
    for (qsizetype i = 0; i < catalogue.size(); ++i)
        topics_->addItem(catalogue.topic(i));
    // A name that is not in the list gives -1, and the first topic is taken instead. With no
    // topics at all the box stays without a selection and its text is empty.
    const int index = topics_->findText(select);
    topics_->setCurrentIndex(index >= 0 ? index : 0);
}

void LessonMakerForm::fillLessons(const QString& select)
{
    lessons_->clear();
    lessons_->addItems(ListLessons(context_.folder, topics_->currentText()));
    const int index = lessons_->findText(select);
    lessons_->setCurrentIndex(index >= 0 ? index : 0);
}

// The box already shows the new topic when this runs. If the teacher decides to stay, the box is
// set back to the session's topic, and the lesson box has not been touched yet. In a topic without
// lessons the empty name makes openLesson close the session and turn the controls off.
void LessonMakerForm::chooseTopic()
{
    if (!mayLeaveLesson()) {
        if (session_)
            topics_->setCurrentText(session_->topic());
        return;
    }
    fillLessons();
    openLesson(lessons_->currentText());
}

void LessonMakerForm::chooseLesson()
{
    // Picking the lesson that is already open neither asks about its changes nor reads it again,
    // so the draft and its undo history are kept.
    if (session_ && lessons_->currentText() == session_->lesson())
        return;
    if (!mayLeaveLesson()) {
        // There is a session here: without one, mayLeaveLesson would have answered true.
        lessons_->setCurrentText(session_->lesson());
        return;
    }
    openLesson(lessons_->currentText());
}

// True when the open session may be dropped. Choosing Save allows it only if the save succeeds, so
// a checker error or a failed write keeps the teacher in the lesson. Discard changes nothing in
// the draft itself; it is the caller that then drops the session or lets the window close.
bool LessonMakerForm::mayLeaveLesson()
{
    if (!session_ || !session_->modified())
        return true;
    const MessageAnswer answer = context_.platform.messageBox(
        QStringLiteral("The lesson \"%1\" has changes that are not saved. Save them?").arg(session_->lesson()),
        MessageButtons::SaveDiscardCancel, LessonMakerTitle, this);
    if (answer == MessageAnswer::Save)
        return save();
    return answer == MessageAnswer::Discard;
}

void LessonMakerForm::openLesson(const QString& lesson)
{
    // The old session goes first, so when the new lesson cannot be read the form is left empty and
    // not showing the lesson before it.
    session_.reset();
    if (!lesson.isEmpty()) {
        const LessonMakerOpen open = openLessonDraft(context_.folder, topics_->currentText(), lesson);
        if (!open.error.isEmpty())
            context_.platform.messageBox(open.error, MessageButtons::Ok, LessonMakerTitle, this);
        else
            session_ = std::make_unique<LessonMakerSession>(topics_->currentText(), lesson, open.draft,
                                                            TranslationTable::of(context_.folder));
    }
    if (session_) {
        // After this, a change reported by the session redraws the form, so the handlers that edit
        // the draft need not refresh the controls themselves.
        session_->setOnChanged([this] { showDraft(); });
        connect(&session_->undoStack(), &QUndoStack::canUndoChanged, undo_, &QWidget::setEnabled);
        connect(&session_->undoStack(), &QUndoStack::canRedoChanged, redo_, &QWidget::setEnabled);
    }
    // The undo stack only signals when its state changes, and a new stack has nothing to undo or
    // redo, so the buttons are set by hand here. Otherwise they could keep the state they had for
    // the last lesson.
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    for (QWidget* control : std::as_const(lessonControls_))
        control->setEnabled(session_ != nullptr);
    showDraft();
    // showDraft tries to keep the row that was selected, but that row belonged to the previous
    // lesson, so a newly opened lesson starts at its first sentence.
    if (sentences_->count() > 0)
        sentences_->setCurrentRow(0);
}

// -- showing -------------------------------------------------------------------------------------

qsizetype LessonMakerForm::selectedRow() const { return sentences_->currentRow(); }

// Refills the whole form from the draft. List rows match the model's items one for one, which lets
// the other methods use the selected row as an index into the model.
void LessonMakerForm::showDraft()
{
    showing_ = true;
    // Clearing the list loses its selection, so the row is remembered and set again below. It is
    // clamped because a change may have shortened the lesson: row 4 with 4 sentences left becomes
    // 3, and -1 becomes 0.
    const int row = sentences_->currentRow();
    sentences_->clear();
    if (session_) {
        const LessonModel& model = session_->draft().model;
        for (qsizetype i = 0; i < model.size(); ++i)
            sentences_->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(plainTextOf(model.item(i))));
        if (model.size() > 0)
            sentences_->setCurrentRow(std::clamp(row, 0, static_cast<int>(model.size()) - 1));
        const DirectionsEntry& directions = session_->draft().directions;
        questDirections_->setText(directions.quest);
        reviewDirections_->setText(directions.review);
        worksheetDirections_->setText(directions.worksheet);
    }
    showing_ = false;
    // Save is offered only for a draft that has changes and no checker errors. save() checks for
    // errors again, because it is also reached from the question in mayLeaveLesson.
    save_->setEnabled(session_ && session_->modified() && !session_->hasErrors());
    showItem();
    showFindings();
}

// Shows the selected sentence in the editor, with the page and hint for its kind. With no session
// or no valid row it empties the editor and returns early, without asking for a preview.
void LessonMakerForm::showItem()
{
    showing_ = true;
    const qsizetype row = selectedRow();
    const bool shown = session_ && row >= 0 && row < session_->draft().model.size();
    kind_->setEnabled(shown);
    sentence_->setEnabled(shown);
    tokens_->setEnabled(shown);
    kindPages_->setEnabled(shown);
    if (!shown) {
        sentence_->clear();
        tokens_->clear();
        tokenHint_->clear();
        preview_->clear();
        showing_ = false;
        return;
    }
    const LessonItem item = session_->draft().model.item(row);
    const MakerKind kind = makerKindOf(item);
    kind_->setCurrentIndex(static_cast<int>(Kinds.indexOf(kind)));
    // While the teacher types, the box is left alone as long as it differs from the item in
    // spacing only. Setting the text would move the cursor and could take away the space just
    // typed: "The cat " and "The cat" count as equal here. An undo that changes the words still
    // gets through.
    if (!sentence_->hasFocus() || sentence_->text().simplified() != plainTextOf(item).simplified())
        sentence_->setText(plainTextOf(item));
    showTokens(item);
    switch (kind) {
    case MakerKind::FindWords: {
        kindPages_->setCurrentIndex(0);
        tokenHint_->setText(QStringLiteral("Click a word to give it the part of speech chosen below; click it again to "
                                           "take it away."));
        // Filled once only, so the part of speech chosen for clicking survives the redraw after
        // each click. The name is what is shown and the code is kept as the entry's data.
        if (codeToGive_->count() == 0) {
            for (const QString& line : codeNames())
                codeToGive_->addItem(line.section(QLatin1Char('\t'), 1), line.section(QLatin1Char('\t'), 0, 0));
        }
        codeToFind_->clear();
        codeToFind_->addItem(QStringLiteral("any part of speech (the review explores, the quest draws one)"), QString());
        for (const QString& line : codeNames())
            codeToFind_->addItem(line.section(QLatin1Char('\t'), 1), line.section(QLatin1Char('\t'), 0, 0));
        // Entry 0 is "any part of speech". It is taken for a random exercise, and also when the
        // target code is not in the list and findData gives -1.
        const int target = item.kind == ExerciseKind::RandomCode ? 0 : codeToFind_->findData(item.targetCode);
        codeToFind_->setCurrentIndex(std::max(target, 0));
        break;
    }
    case MakerKind::Punctuation:
        kindPages_->setCurrentIndex(1);
        tokenHint_->setText(QStringLiteral("Click a mark to make it a blank the child fills in, and again to show it. "
                                           "Click a word to put a decoy blank after it; click a decoy (_) to take it away."));
        markToFind_->clear();
        markToFind_->addItems(blankMarks(item));
        markToFind_->setCurrentText(item.targetCode);
        break;
    case MakerKind::Choose:
    case MakerKind::ChooseForWord:
        kindPages_->setCurrentIndex(2);
        tokenHint_->setText(kind == MakerKind::Choose
                                ? QStringLiteral("Write the blank in the sentence as _____ and the choices below.")
                                : QStringLiteral("Click the word the choices are about; write the choices below."));
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            // The box being typed in keeps its text and cursor. Boxes beyond the item's choices
            // are emptied, since value() gives an empty string past the end.
            if (!choices_[i]->hasFocus())
                choices_[i]->setText(item.choices.value(static_cast<qsizetype>(i)));
        }
        rightChoice_->clear();
        for (qsizetype i = 0; i < item.choices.size(); ++i)
            rightChoice_->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(item.choices[i]));
        // Counts from 1 in the item and from 0 in the box, so 0 for no right choice becomes -1,
        // which leaves the box without a selection.
        rightChoice_->setCurrentIndex(item.rightChoice - 1);
        highlighted_->setText(kind == MakerKind::ChooseForWord && item.highlightToken > 0
                                  ? item.tokens.value(item.highlightToken - 1).text
                                  : QStringLiteral("(none)"));
        break;
    }
    showing_ = false;
    schedulePreview();
}

// Fills the word list with one entry per token in order, so that the row clicked is the index of
// the token. What is drawn and what a screen reader says are built separately, because signs such
// as brackets and underscores mean little when read aloud.
void LessonMakerForm::showTokens(const LessonItem& item)
{
    const int current = tokens_->currentRow();
    tokens_->clear();
    const MakerKind kind = makerKindOf(item);
    const TranslationTable& table = session_->translations();
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        const SentenceToken& token = item.tokens[i];
        // The list of codes may be shorter than the list of tokens; a token without an entry
        // counts as having no code.
        const QString code = item.codes.value(i, NoCode);
        QString text = token.text;
        QString spoken = token.text;
        if (token.isBlankSlot()) {
            // A blank with the code "," is shown as "[ , ]" and read out with the name of that
            // mark. A blank with no code, or with "x", is shown as "_" and read out as a decoy.
            const bool toFill = code != NoCode && code != QStringLiteral("x");
            text = toFill ? QStringLiteral("[ %1 ]").arg(code) : QStringLiteral("_");
            spoken = toFill ? QStringLiteral("blank to fill, %1").arg(LookUpTranslation(table, code))
                            : QStringLiteral("decoy blank");
        } else if (kind == MakerKind::FindWords && code != NoCode) {
            text += QLatin1Char('\n') + LookUpTranslation(table, code);
            spoken += QStringLiteral(", ") + LookUpTranslation(table, code);
        } else if (kind == MakerKind::ChooseForWord && item.highlightToken == i + 1) {
            text = QStringLiteral("(%1)").arg(text);
            spoken += QStringLiteral(", highlighted");
        }
        auto* entry = new QListWidgetItem(text, tokens_);
        entry->setData(Qt::AccessibleTextRole, spoken);
        entry->setTextAlignment(Qt::AlignCenter);
    }
    // The row is restored so that someone working with the keyboard keeps their place when the
    // list is rebuilt. It stays unset if the list has become too short.
    if (current >= 0 && current < tokens_->count())
        tokens_->setCurrentRow(current);
}

void LessonMakerForm::showFindings()
{
    findings_->clear();
    if (!session_)
        return;
    for (const Finding& finding : session_->findings()) {
        const QString where = finding.line > 0 ? QStringLiteral("Sentence %1").arg(finding.line) : QStringLiteral("Lesson");
        const QString severity = finding.severity == Finding::Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
        auto* entry = new QListWidgetItem(QStringLiteral("%1: %2: %3").arg(where, severity, finding.message), findings_);
        // Kept for the handler in buildBottomRow, which jumps to the sentence when the entry is
        // activated.
        entry->setData(Qt::UserRole, finding.line);
        if (finding.severity == Finding::Severity::Error)
            entry->setForeground(QColor(160, 0, 0));
    }
    if (session_->findings().isEmpty())
        findings_->addItem(QStringLiteral("No problems found."));
}

// Starting a timer that is already running restarts its delay, so only the last of several quick
// requests leads to a drawing.
void LessonMakerForm::schedulePreview() { previewTimer_->start(); }

void LessonMakerForm::drawPreview()
{
    const qsizetype row = selectedRow();
    // Checked again here because the session or the selection may have changed between the request
    // and the timer.
    if (!session_ || row < 0 || row >= session_->draft().model.size()) {
        preview_->clear();
        return;
    }
    const PreviewItem item{session_->topic(), session_->draft().model.line(row), session_->draft().directions};
    const QPixmap picture = asChest_->isChecked() ? chestPreview(playContext_, item) : reviewPreview(playContext_, item);
    // The picture follows the width of the label but stays between 1 and PreviewWidth: a label 300
    // wide gives 300, one 900 wide gives 460. The lower bound keeps the width from being 0, which
    // would give an empty picture.
    preview_->setPixmap(picture.scaledToWidth(std::min(PreviewWidth, std::max(preview_->width(), 1)), Qt::SmoothTransformation));
}

// Plays the selected sentence from the draft as it stands, so changes can be tried out before they
// are saved.
void LessonMakerForm::playAsChest()
{
    const qsizetype row = selectedRow();
    if (!session_ || row < 0 || row >= session_->draft().model.size())
        return;
    playChest(playContext_, {session_->topic(), session_->draft().model.line(row), session_->draft().directions}, this);
}

QStringList LessonMakerForm::codeNames() const
{
    // translate.dat in pairs: "code<tab>name" for every part of speech (no punctuation marks).
    QStringList names;
    const QStringList& lines = session_ ? session_->translations().lines() : QStringList();
    // Lines go in twos, a code and then its name. The test on i + 1 leaves out a last line without
    // a partner: of 5 lines, the pairs at 0 and 2 are read and the fifth is skipped.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        if (!IsPunctuationCode(lines[i]) && lines[i] != NoCode)
            names << lines[i] + QLatin1Char('\t') + lines[i + 1];
    }
    return names;
}

// -- changes ---------------------------------------------------------------------------------

void LessonMakerForm::changeItem(const QString& what, const std::function<LessonItem(const LessonItem&)>& edit,
                                 int mergeKey)
{
    // The row is fixed before the change, because the redraw that follows clears the sentence list
    // and for a moment has no selection.
    const qsizetype row = selectedRow();
    // With showing_ set, the signal came from refilling the controls and not from the teacher, so
    // nothing is recorded.
    if (showing_ || !session_ || row < 0 || row >= session_->draft().model.size())
        return;
    session_->change(what, [&](LessonDraft& draft) { draft.model.setItem(row, edit(draft.model.item(row))); },
                     mergeKey);
}

// What a click on a word or mark does depends on the kind of the sentence. Each case hands
// changeItem a function that makes a new item from the old one, so each click is a change the
// session can undo.
void LessonMakerForm::clickToken(int token)
{
    if (!session_ || selectedRow() < 0)
        return;
    const LessonItem item = session_->draft().model.item(selectedRow());
    switch (makerKindOf(item)) {
    case MakerKind::FindWords: {
        const QString give = codeToGive_->currentData().toString();
        // Clicking a word that already has the chosen code takes the code away; a word with
        // another code gets the chosen one instead.
        const QString code = item.codes.value(token, NoCode) == give ? NoCode : give;
        changeItem(QStringLiteral("Give a word its part of speech"),
                   [&](const LessonItem& i) { return withTokenCode(i, token, code); });
        break;
    }
    case MakerKind::Punctuation: {
        const SentenceToken& t = item.tokens.value(token);
        // The order of the tests matters. A mark, or a blank that has a code, is switched between
        // shown and blank; a blank that is left over has no code and is a decoy to remove; what
        // remains is a word, which gets a decoy after it.
        if (isMarkToken(t) || (t.isBlankSlot() && item.codes.value(token) != NoCode))
            changeItem(QStringLiteral("Make a blank"), [&](const LessonItem& i) { return withBlankToggled(i, token); });
        else if (t.isBlankSlot())
            changeItem(QStringLiteral("Take a decoy away"), [&](const LessonItem& i) { return withDecoyRemoved(i, token); });
        else
            changeItem(QStringLiteral("Add a decoy blank"), [&](const LessonItem& i) { return withDecoyAfter(i, token); });
        break;
    }
    case MakerKind::ChooseForWord:
        // Highlighted words count from 1, as 0 means none, so a click on the first token, row 0,
        // stores 1.
        changeItem(QStringLiteral("Highlight a word"), [&](const LessonItem& i) { return withHighlight(i, token + 1); });
        break;
    case MakerKind::Choose:
        break;
    }
    // The change has rebuilt the list, perhaps with one entry fewer. After the last of 6 entries,
    // row 5, is removed, row 4 is selected.
    tokens_->setCurrentRow(std::min(token, tokens_->count() - 1));
}

void LessonMakerForm::addSentence()
{
    if (!session_)
        return;
    const qsizetype row = selectedRow();
    // The new sentence takes the kind of the selected one and goes right after it: with row 2
    // selected it becomes row 3. In an empty lesson the row is -1, so it goes in at 0 as a
    // find-the-words sentence.
    const MakerKind kind = row >= 0 ? makerKindOf(session_->draft().model.item(row)) : MakerKind::FindWords;
    const qsizetype at = row + 1;
    session_->change(QStringLiteral("Add a sentence"), [&](LessonDraft& draft) {
        draft.model.insertItem(at, newMakerItem(kind, QStringLiteral("Type the new sentence here.")));
    });
    // The redraw kept the old row selected, so the new one has to be selected here. That also
    // fills the editor, which must happen before its text is selected for the teacher to type
    // over.
    sentences_->setCurrentRow(static_cast<int>(at));
    sentence_->setFocus();
    sentence_->selectAll();
}

void LessonMakerForm::deleteSentence()
{
    const qsizetype row = selectedRow();
    if (!session_ || row < 0)
        return;
    // Nothing needs selecting afterwards: showDraft keeps the same row, which now holds the next
    // sentence, or steps back to the new last one.
    session_->change(QStringLiteral("Delete a sentence"), [&](LessonDraft& draft) { draft.model.removeAt(row); });
}

void LessonMakerForm::moveSentence(int by)
{
    const qsizetype row = selectedRow();
    // The first sentence cannot move up nor the last one down; such a click does nothing and
    // leaves no step to undo.
    if (!session_ || row < 0 || row + by < 0 || row + by >= session_->draft().model.size())
        return;
    session_->change(QStringLiteral("Move a sentence"), [&](LessonDraft& draft) { draft.model.move(row, row + by); });
    // The selection follows the moved sentence, so that repeated clicks keep moving the same one.
    sentences_->setCurrentRow(static_cast<int>(row + by));
}

// -- saving and leaving ------------------------------------------------------------------------

bool LessonMakerForm::save()
{
    // With no lesson open there is nothing to lose, so this counts as saved.
    if (!session_)
        return true;
    if (session_->hasErrors()) {
        context_.platform.messageBox(QStringLiteral("The lesson cannot be saved while the checker finds an error in it. "
                                                    "Mend the errors listed under \"Checker\" first."),
                                     MessageButtons::Ok, LessonMakerTitle, this);
        return false;
    }
    // The names come from the session and not from the boxes. When the teacher picks another topic
    // or lesson and answers Save, the boxes already show the new choice while the draft still
    // belongs to the old one.
    const QString failure = saveLessonDraft(context_.folder, session_->topic(), session_->lesson(), session_->draft());
    if (!failure.isEmpty()) {
        context_.platform.messageBox(failure, MessageButtons::Ok, LessonMakerTitle, this);
        return false;
    }
    // Must come before showDraft, which reads the session's modified state to turn the Save button
    // off.
    session_->markSaved();
    showDraft();
    announce(status_, QStringLiteral("The lesson \"%1\" was saved.").arg(session_->lesson()));
    return true;
}

void LessonMakerForm::done()
{
    if (!mayLeaveLesson())
        return;
    session_.reset();  // nothing left to ask about when the window closes
    context_.navigator.showTeacherMenu(this);
}

void LessonMakerForm::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system, as when the teacher closes the window, and
    // may be refused. A close made by the program is not questioned; on the way through done() the
    // teacher has been asked already.
    if (event->spontaneous() && !mayLeaveLesson()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The caller does not own the form returned: it is deleted when its window closes, and the pointer
// must not be used after that.
LessonMakerForm* showLessonMakerForm(AppContext& context)
{
    auto* maker = new LessonMakerForm(context);
    maker->showMaximized();
    return maker;
}
