"""Journeys through the built program on a real desktop: a student, the reviews, the teacher, the
worksheet, a player without a mouse, the close box of every kind of window, and the exit statuses.
Each journey starts the program on a fresh copy of the shipped content and names the step it
failed in; the screenshot and accessible tree of that moment are saved in the output folder.

Usage: journeys.py --program PATH --content DIR --out DIR [JOURNEY...]"""

import argparse
import contextlib
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

import desktop as d
import sound
from desktop import BUTTON, LIST, TEXT, TOGGLE, JourneyFailure
import lessons

TEACHER_PASSWORD = "qumbrelo"  # the password of the shipped settings file
MAIN_MENU = "Begin A Quest"  # a control only the main menu has
# The lessons played: one that asks to find words, and two that ask to choose an answer.
NOUNS_QUEST = "Nouns-- The Hidden Cove of Nouns!"
FIND_NOUNS = "Level 1 - Finding Nouns"
PLURAL_NOUNS = "Level 2 - Plural Nouns"
SENTENCE_OR_FRAGMENT = "Level 2 - Sentence or Fragment"
JOURNEYS = []


def journey(function):
    JOURNEYS.append(function)
    return function


def expect(condition, message):
    if not condition:
        raise JourneyFailure(message)


class Journey:
    def __init__(self, options, title):
        self.options = options
        self.title = title
        self.step_name = "set-up"
        # SYNTAVO_DESKTOP_DATA_ROOT puts the program folder elsewhere, such as on a mounted file share.
        self.folder = tempfile.mkdtemp(prefix="syntavo-journey-", dir=os.environ.get("SYNTAVO_DESKTOP_DATA_ROOT"))
        self.data = os.path.join(self.folder, "data")
        self.outside = os.path.join(self.folder, "outside")  # where the teacher keeps files
        shutil.copytree(options.content, self.data, ignore=shutil.ignore_patterns("CMakeLists.txt"))
        os.makedirs(self.outside)
        self.program = None
        self.starts = 0

    def lesson(self, topic, name):
        return lessons.read_lesson(self.data, topic, name)

    @contextlib.contextmanager
    def step(self, name):
        self.step_name = name
        yield
        if os.environ.get("SYNTAVO_DESKTOP_SHOTS"):  # a screenshot after every step, to look at
            self.shots = getattr(self, "shots", 0) + 1
            d.run("import", "-window", "root", os.path.join(
                self.options.out, "%s-%02d-%s.png" % (self.title, self.shots, re.sub(r"[^A-Za-z0-9]+", "-", name))),
                check=False)

    # -- starting and ending -------------------------------------------------------------------

    def start(self, cwd=None):
        """Starts the program and clicks the splash away: the main menu."""
        self.stop()
        self.starts += 1
        self.program = d.Program(self.options.program, self.data, self.options.out, self.title, cwd=cwd)
        self.program.application(timeout=20)
        with self.step("start-up: the splash, then the main menu (start %d)" % self.starts):
            splash = self.program.window(timeout=20)
            self.program.click(splash)
            return self.main_menu()

    def main_menu(self, timeout=d.DEFAULT_TIMEOUT):
        return self.program.window(contains=MAIN_MENU, timeout=timeout)

    def quit_from(self, window, control="Quit"):
        self.program.press(window, control)
        status = self.program.wait_exit()
        expect(status == 0, "the program ended with status %d after Quit, not 0" % status)

    def stop(self):
        if self.program is not None:
            self.program.stop()
            self.program = None

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    # -- shared paths through the program ------------------------------------------------------

    def teacher_menu(self, title_window, password, note_expected):
        p = self.program
        p.press(title_window, "Teacher Toolbox")
        if note_expected:
            box, caption, text = p.message()
            expect(caption == 'Note: Default password is "%s"' % TEACHER_PASSWORD, "the note's caption: %r" % caption)
            expect(TEACHER_PASSWORD in text and "change the password" in text, "the note: %r" % text)
            p.press(box, "OK")
        prompt = p.window("Enter Password")
        p.click(p.control(prompt, "Password", role=TEXT))
        d.type_text(password)
        p.press(prompt, "OK")
        return prompt

    def open_teacher_menu(self, title_window, password=TEACHER_PASSWORD, note_expected=True):
        self.teacher_menu(title_window, password, note_expected)
        return self.program.window("Options", contains="Print Worksheets")

    def record(self, klass):
        """The lines of the class's only record (a sign-in may give the record a new name)."""
        folder = os.path.join(self.data, "students", klass)
        files = [f for f in os.listdir(folder) if f.endswith(".stu")]
        expect(len(files) == 1, "the class folder holds the records %r" % files)
        with open(os.path.join(folder, files[0]), "rb") as f:
            return f.read().decode("utf-8", "replace").split("\r\n")


def add_class_fixture(j, klass, key, first, last):
    """A class folder holding one record whose name is the student's password, as older versions
    named the records (the program still finds such a record by its password)."""
    folder = os.path.join(j.data, "students", klass)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, key + ".stu"), "wb") as f:
        f.write(("*****\r\n%s\r\n%s\r\n" % (first, last)).encode())


# -- the quest, shared by the journeys that play one ---------------------------------------------

def begin_quest(j, title_window, quest_button, lesson, review_first=False):
    p = j.program
    p.press(title_window, "Begin A Quest")
    chooser = p.window("Quest Options")
    p.press(chooser, quest_button)
    p.choose(chooser, "Choose a Lesson:", lesson)
    p.press(chooser, "Begin!")
    p.answer("before starting your quest?", "Yes" if review_first else "No", title="Review?")
    if review_first:
        viewer = p.window("Directions")
        p.press(viewer, "Continue")
    preview = p.window(contains="Begin!", timeout=20)
    p.press(preview, "Begin!", timeout=20)
    return p.window(contains="Chest 1")


def chests(p, board):
    return p.find_all(board, role=BUTTON, prefix="Chest ")


def remaining(p, board):
    label = p.find_in(board, prefix="Chests Remaining: ")
    return int(d.name(label).split(":")[1]) if label is not None else None


def open_chest(p, board):
    """Clicks the first chest left on the map. The map takes no click while the last exercise's
    zoom runs back, so the click is repeated until the exercise opens."""
    for _ in range(5):
        shown = chests(p, board)
        expect(shown, "no chest left on the map")
        p.click(shown[0])
        try:
            return p.window("Unlock the Chest!", timeout=3)
        except JourneyFailure:
            continue
    raise JourneyFailure("no exercise opened on a click on a chest")


def word_labels(p, exercise):
    """The sentence's words, left to right and row by row, as (label, word): the named labels of
    the frame that holds the sentence."""
    frame = p.find_in(exercise, role="frame")
    if frame is None:
        return []
    found = []
    for node in d.children(frame):
        if d.role(node) == d.LABEL and d.showing(node) and d.name(node):
            x, y, _, _ = d.extents(node)
            found.append((y, x, node))
    found.sort(key=lambda item: (item[0], item[1]))
    return [(node, d.name(node)) for _, _, node in found]


def click_words(p, exercise, sentence, indexes):
    """Clicks the tokens of these indexes; the labels shown stand for the tokens that are not
    blank slots, in order."""
    labels = [node for node, _ in word_labels(p, exercise)]
    label_of = {}
    for i, token in enumerate(sentence.tokens):
        if token.strip() or token == " ":  # a blank slot is a label too, named "blank"
            label_of[i] = labels[len(label_of)]
    for i in indexes:
        p.click(label_of[i])


def current_sentence(p, exercise, lesson):
    def read():
        words = [w for _, w in word_labels(p, exercise)]
        return words if words else None
    words = d.wait_for(read, "the words of the sentence")
    return lessons.sentence_shown(lesson, words)


def answer_button(p, window, caption):
    p.control(window, prefix="Answer ", role=BUTTON)
    return next((b for b in p.find_all(window, role=BUTTON, prefix="Answer ")
                 if d.name(b).split(": ", 1)[1] == caption), None)


def answer_right(p, exercise, sentence):
    if sentence.kind in ("+", "#"):
        button = answer_button(p, exercise, sentence.right_choice)
        expect(button is not None, "no answer button %r" % sentence.right_choice)
        p.click(button)
    else:
        click_words(p, exercise, sentence, sentence.right_words())


def words(text):
    return " ".join(text.split())


def wait_text(p, window, text, timeout=d.DEFAULT_TIMEOUT):
    """Waits for a label or box that reads `text`; runs of blanks count as one."""
    return d.wait_for(lambda: words(text) in [words(t) for t in p.texts(window)],
                      "%r on the screen %r" % (text, d.name(window)), timeout)


def play_chest(j, board, lesson, how):
    """Opens the first chest of the map and answers it: "right", "wrong then reset" or "skip".
    An answered chest leaves the map; a skipped one stays on it."""
    p = j.program
    before = remaining(p, board)
    exercise = open_chest(p, board)
    sentence = current_sentence(p, exercise, lesson)
    if how == "skip":
        p.press(exercise, "Skip")
        p.no_window("Unlock the Chest!")
        expect(remaining(p, board) == before, "a skipped chest left the map")
        return sentence
    if how == "wrong then reset":
        if sentence.kind in ("+", "#"):
            p.click(answer_button(p, exercise, sentence.wrong_choice()))
        else:
            click_words(p, exercise, sentence, [sentence.wrong_word()])
        d.wait_for(lambda: not word_labels(p, exercise), "the sentence to be taken away after a wrong answer")
        p.press(exercise, "Reset")
        expect(current_sentence(p, exercise, lesson) is sentence, "Reset did not show the same sentence again")
    answer_right(p, exercise, sentence)
    ending = "The chest was empty..." if how == "wrong then reset" else "Treasure recovered!"
    wait_text(p, exercise, ending)
    p.press(exercise, "Continue" if how == "wrong then reset" else "Great!")
    p.no_window("Unlock the Chest!")
    if before > 1:
        d.wait_for(lambda: remaining(p, board) == before - 1, "the chest to leave the map")
    return sentence


def play_quest(j, board, lesson, plan, played=None):
    """Plays until no chest is left; `plan` names how the first openings are answered. The
    sentences answered are appended to `played`, in order."""
    p = j.program
    total = remaining(p, board)
    expect(total == min(20, len(lesson)), "the map holds %r chests, not %d" % (total, min(20, len(lesson))))
    opening = 0
    while True:
        left = remaining(p, board)
        how = plan.get(opening, "right")
        with j.step("chest opening %d, %d chests left (%s)" % (opening + 1, left, how)):
            sentence = play_chest(j, board, lesson, how)
            if played is not None:
                played.append(sentence)
        opening += 1
        if left == 1 and how != "skip":
            break
        expect(opening < total + len(plan), "the quest does not end")
    with j.step("the results"):
        results = p.window(contains="Complete!", timeout=15)
    return results


# -- journeys -------------------------------------------------------------------------------------

@journey
def student(j):
    """Signs in to a class, plays a whole quest with a wrong answer + Reset and a Skip, reads the
    results, finds the new line in the record, and signs off."""
    add_class_fixture(j, "Room 7", "tiger7", "Ann", "Lee")
    p = j.program
    title = j.start()
    p = j.program
    with j.step("sign-in: the class"):
        p.press(title, "Student Sign-In")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 7")
        p.press(chooser, "OK")
    with j.step("sign-in: the password"):
        box, caption, text = p.message()
        p.click(p.control(box, role=TEXT))
        d.type_text("TIGER7")  # letter case does not matter
        p.press(box, "OK")
        p.answer("Welcome Ann! Click <OK> to continue.")
        title = j.main_menu()
        p.control(title, "Student Sign Off")
        expect(any("Ann Lee" in t for t in p.texts(title)), "the main menu does not name Ann Lee: %r" % p.texts(title))
    with j.step("begin the quest"):
        board = begin_quest(j, title, NOUNS_QUEST, FIND_NOUNS)
    results = play_quest(j, board, j.lesson("Nouns", FIND_NOUNS), {0: "wrong then reset", 1: "skip"})
    with j.step("the results"):
        texts = p.texts(results)
        expect("Total Treasure Recovered:   $ 190000" in texts, "the treasure: %r" % texts)
        expect("You lost  1 chests of treasure..." in texts, "the lost chests: %r" % texts)
    with j.step("the record's new line"):
        lines = j.record("Room 7")
        expect(lines[1:3] == ["Ann", "Lee"] and lines[0] != "*****", "the record's head: %r" % lines[:3])
        expect(lines[3:6] == ["*Nouns", FIND_NOUNS, "95%"], "the record's result: %r" % lines[3:])
    with j.step("Continue to the main menu"):
        p.press(results, "Continue")
        title = j.main_menu()
        p.no_window("Unlock the Chest!")
    with j.step("sign-off"):
        p.press(title, "Student Sign Off")
        p.answer("Goodbye Ann Lee!")
        p.control(title, "Student Sign-In")
    with j.step("Quit"):
        j.quit_from(title)


def sign_in(j, title, klass, password, first):
    p = j.program
    with j.step("sign-in"):
        p.press(title, "Student Sign-In")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", klass)
        p.press(chooser, "OK")
        box, caption, text = p.message()
        p.click(p.control(box, role=TEXT))
        d.type_text(password)
        p.press(box, "OK")
        p.answer("Welcome %s! Click <OK> to continue." % first)
        return j.main_menu()


def lesson_rows(p, chooser):
    box = p.control(chooser, name="Choose a Lesson:", role=d.LIST)
    return [d.name(r).strip() for r in d.children(box) if d.role(r) == d.LIST_ITEM]


@journey
def practice(j):
    """A sentence missed at the first try comes back: after a quest with one wrong answer, the
    lesson list offers "Practise My Mistakes (1)" and marks the next lesson; the practice quest
    holds exactly that sentence and leaves the lesson's result alone."""
    add_class_fixture(j, "Room 8", "otter8", "Ben", "Ito")
    p = j.program
    title = sign_in(j, j.start(), "Room 8", "otter8", "Ben")
    p = j.program
    lesson = j.lesson("Nouns", FIND_NOUNS)
    with j.step("begin the quest"):
        board = begin_quest(j, title, NOUNS_QUEST, FIND_NOUNS)
    played = []
    results = play_quest(j, board, lesson, {0: "wrong then reset"}, played)
    missed = played[0]
    with j.step("the results"):
        p.press(results, "Continue")
        title = j.main_menu()
        lines = j.record("Room 8")
        expect(lines[3:6] == ["*Nouns", FIND_NOUNS, "95%"], "the record's result: %r" % lines[3:])
    with j.step("the lesson list: practice and the suggested lesson"):
        p.press(title, "Begin A Quest")
        chooser = p.window("Quest Options")
        p.press(chooser, NOUNS_QUEST)
        rows = d.wait_for(lambda: lesson_rows(p, chooser) or None, "the lesson list")
        expect(rows[0] == "Practise My Mistakes (1)", "the lesson list starts with %r" % rows[:2])
        suggested = [r for r in rows if r.endswith(" - suggested next")]
        expect(suggested == ["Level 1 - Common and Proper Nouns - suggested next"],
               "the suggested lessons: %r" % suggested)
    with j.step("back to the main menu"):
        p.press(chooser, "Cancel")
        title = j.main_menu()
    with j.step("the practice quest"):
        board = begin_quest(j, title, NOUNS_QUEST, "Practise My Mistakes (1)")
        expect(remaining(p, board) == 1, "the practice map holds %r chests" % remaining(p, board))
        exercise = open_chest(p, board)
        shown = current_sentence(p, exercise, lesson)
        expect(shown is missed, "the practice chest shows %r, not the missed %r" % (shown, missed))
        answer_right(p, exercise, shown)
        wait_text(p, exercise, "Treasure recovered!")
        p.press(exercise, "Great!")
        results = p.window(contains="Complete!", timeout=15)
        expect("Practise My Mistakes" in p.texts(results), "the results name %r" % p.texts(results))
        p.press(results, "Continue")
        title = j.main_menu()
        after = [line for line in j.record("Room 8")[3:] if line]
        expect(after == ["*Nouns", FIND_NOUNS, "95%"], "practice changed the record: %r" % after)
    with j.step("the attempts in the history"):
        folder = os.path.join(j.data, "students", "Room 8")
        history = [f for f in os.listdir(folder) if f.endswith(".his")]
        expect(len(history) == 1, "the class folder holds the histories %r" % history)
        with open(os.path.join(folder, history[0]), "rb") as f:
            attempts = [line.split("\t") for line in f.read().decode("utf-8").split("\r\n") if line]
        expect(len(attempts) == min(20, len(lesson)) + 1, "%d attempts in the history" % len(attempts))
        first, last = attempts[0], attempts[-1]
        line = str(lesson.index(missed) + 1)
        expect(first[3] == line and first[7] == "wrong" and first[8] == missed.tokens[missed.wrong_word()].strip(),
               "the first attempt: %r" % first)
        expect(last[5] == "practice" and last[3] == line and last[7] == "right", "the practice attempt: %r" % last)
    with j.step("sign-off"):
        p.press(title, "Student Sign Off")
        p.answer("Goodbye Ben Ito!")
        p.control(title, "Student Sign-In")
    with j.step("the teacher's Missed Sentences: the class and the topic"):
        menu = j.open_teacher_menu(title)
        management = student_management(p, menu)
        p.press(management, "Missed Sentences")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 8")
        p.press(chooser, "OK")
        topics = p.window("Missed Sentences")
        p.choose(topics, "Choose a topic:", "Nouns")
        p.press(topics, "OK")
    with j.step("the Missed Sentences report in the editor"):
        editor = p.window("Grammar Worksheet", timeout=15)
        report = " ".join(d.text_of(p.control(editor, "Worksheet", role=TEXT)).split())
        expect(" ".join(first[4].split()) in report, "the report does not name the missed sentence %r: %r"
               % (first[4], report[:400]))
        expect(first[8] in report, "the report does not name the wrong pick %r" % first[8])
        expect("Ben Ito" in report, "the report does not name the student")
    with j.step("Back to Main Screen"):
        menu_item(j, editor, "File", "Back to Main Screen")
        title = j.main_menu()
    with j.step("syntavo-tool export --attempts"):
        tool = os.path.join(os.path.dirname(j.options.program), "syntavo-tool")
        out = os.path.join(j.outside, "attempts.csv")
        subprocess.run([tool, "export", j.data, "Room 8", "--attempts", "--out", out], check=True)
        with open(out, encoding="utf-8-sig") as f:
            rows = list(csv.reader(f))
        missed_rows = [r for r in rows[1:] if r[7] == first[4] and r[10] == "no"]
        expect(missed_rows and missed_rows[0][1:3] == ["Ben", "Ito"] and missed_rows[0][11] == first[8],
               "no row of the missed attempt in %r" % rows[:3])
    with j.step("Quit"):
        j.quit_from(title)


MADE_LESSON = "Level 1 - Made in the Lesson Maker"


def checker_messages(p, maker):
    box = p.control(maker, "Checker", role=LIST)
    return [d.name(r) for r in d.children(box) if d.role(r) == d.LIST_ITEM]


def add_sentence(p, maker, kind, text):
    p.press(maker, "Add Sentence")
    p.select(maker, kind)
    fill(p, maker, "Sentence", text)


@journey
def lesson_maker(j):
    """The teacher writes a new lesson in the Lesson Maker, one sentence of each kind typed and
    clicked, sees the checker name a fault and take it back when mended, and saves; a student then
    plays the lesson as a quest and as a review to the end, and the worksheet chooser offers it."""
    title = j.start()
    p = j.program
    with j.step("the Lesson Maker"):
        menu = j.open_teacher_menu(title)
        p.press(menu, "Lesson Maker")
        maker = p.window("Lesson Maker", timeout=15)
        p.select(maker, "Nouns")
    with j.step("a new lesson"):
        p.press(maker, "New Lesson...")
        type_into_input_box(p, MADE_LESSON)
        kinds = p.window("New Lesson")
        p.choose(kinds, "What its sentences ask (each sentence can be changed later):", "Find the words")
        p.press(kinds, "OK")
        d.wait_for(lambda: MADE_LESSON in [d.name(n) for n, _ in d.walk(maker) if d.role(n) == "combo box"] or None,
                   "the new lesson open")
    with j.step("sentence 1: find the words, typed and clicked"):
        fill(p, maker, "Sentence", "The dog ran to the park.")
        p.select(maker, "Noun")
        p.choose(maker, "Words", "dog")
        p.choose(maker, "Words", "park")
    with j.step("sentence 2: punctuation, a mark made a blank and a decoy added"):
        add_sentence(p, maker, "Punctuation", "Yes, I will come.")
        p.choose(maker, "Words", ",")
        p.choose(maker, "Words", "I")
    with j.step("sentence 3: choose an answer; the checker sees the missing right choice"):
        add_sentence(p, maker, "Choose an answer", "Two _____ sat on the fence.")
        fill(p, maker, "Choice 1", "bird")
        fill(p, maker, "Choice 2", "birds")
        d.wait_for(lambda: any(m.startswith("Sentence 3: error") for m in checker_messages(p, maker)) or None,
                   "the checker's error for sentence 3")
        p.select(maker, "2: birds")
        d.wait_for(lambda: not any(m.startswith("Sentence 3: error") for m in checker_messages(p, maker)) or None,
                   "the error gone once mended")
    with j.step("sentence 4: choose for a word"):
        add_sentence(p, maker, "Choose for a word", "Maya found a shell.")
        p.choose(maker, "Words", "shell")
        fill(p, maker, "Choice 1", "noun")
        fill(p, maker, "Choice 2", "verb")
        p.select(maker, "1: noun")
    with j.step("save"):
        errors = [m for m in checker_messages(p, maker) if ": error:" in m]
        expect(not errors, "the checker still finds %r" % errors)
        p.press(maker, "Save")
        d.wait_for(lambda: os.path.exists(os.path.join(j.data, "Nouns", MADE_LESSON + ".que")) or None, "the saved lesson")
        lesson = j.lesson("Nouns", MADE_LESSON)
        expect([s.answer for s in lesson] == ["*N X N X X X N X", "*, X , X X X X .", "+2[bird][birds]", "#041[noun][verb]"],
               "the saved answers: %r" % [s.answer for s in lesson])
    with j.step("Done, and the teacher menu's Done"):
        p.press(maker, "Done")
        menu = p.window("Options", contains="Print Worksheets")
        p.press(menu, "Done")
        title = j.main_menu()
    with j.step("a quest on the new lesson"):
        board = begin_quest(j, title, NOUNS_QUEST, MADE_LESSON)
    results = play_quest(j, board, lesson, {})
    with j.step("the quest's results"):
        p.press(results, "Continue")
        title = j.main_menu()
    title = review_lesson(j, title, "Nouns", MADE_LESSON, False)
    with j.step("the worksheet chooser offers it"):
        menu = j.open_teacher_menu(title)
        p.press(menu, "Print Worksheets")
        chooser = p.window("Worksheet Creator")
        p.choose(chooser, "Choose a Topic:", "Nouns")
        p.choose(chooser, "Choose a Lesson:", MADE_LESSON)
        p.press(chooser, "Create this worksheet!")
        p.answer('Would you like to create a worksheet for "Nouns:  %s"?' % MADE_LESSON, "Yes", title="Create Worksheet?")
        editor = p.window("Grammar Worksheet", timeout=15)
        sheet = d.text_of(p.control(editor, "Worksheet", role=TEXT))
        expect("The dog ran to the park" in sheet, "the worksheet holds %r" % sheet[:300])
    with j.step("Back to Main Screen"):
        menu_item(j, editor, "File", "Back to Main Screen")
        title = j.main_menu()
    with j.step("Quit"):
        j.quit_from(title)


@journey
def lesson_exchange(j):
    """A lesson exported to GIFT for a learning platform and imported again as a new lesson plays
    the same choice items in the review: the same sentences, choices and right answers."""
    original_name, copy_name = "Level 2 - Plural Nouns", "Level 2 - Plural Nouns Again"
    tool = os.path.join(os.path.dirname(j.options.program), "syntavo-tool")
    gift = os.path.join(j.outside, "plural-nouns.gift")
    with j.step("export to GIFT and import again"):
        subprocess.run([tool, "export-lesson", j.data, "Nouns", original_name, "--format", "gift", "--out", gift], check=True)
        subprocess.run([tool, "import-lesson", j.data, "Nouns", copy_name, "--from", gift], check=True)
        original, copy = j.lesson("Nouns", original_name), j.lesson("Nouns", copy_name)
        expect([(s.words(), s.choices, s.right_choice) for s in copy] ==
               [(s.words(), s.choices, s.right_choice) for s in original],
               "the imported lesson differs: %r" % [(s.words(), s.choices) for s in copy][:3])
    title = j.start()
    title = review_lesson(j, title, "Nouns", copy_name, False)
    with j.step("Quit"):
        j.quit_from(title)


def open_review(j, title, topic, lesson_name, lesson_text_first=False):
    """From the main menu to the review's first sentence, through the chooser and "Review?"."""
    p = j.program
    p.press(title, "Grammar Review")
    chooser = p.window("Grammar Review Options")
    p.choose(chooser, "Choose a Topic:", topic)
    p.press(chooser, "OK")
    p.choose(chooser, "Choose a Lesson:", lesson_name)
    p.press(chooser, "Begin!")
    p.answer("Would you like to review %s before doing the exercises?" % topic,
             "Yes" if lesson_text_first else "No", title="Review?")
    if lesson_text_first:
        viewer = p.window("Directions")
        p.press(viewer, "Continue")
    return p.window("Grammar Review", contains="Next->")


def review_lesson(j, title, topic, lesson_name, lesson_text_first):
    p = j.program
    with j.step("the review chooser: %s, %s" % (topic, lesson_name)):
        review = open_review(j, title, topic, lesson_name, lesson_text_first)
    lesson = j.lesson(topic, lesson_name)
    for n in range(len(lesson)):
        with j.step("%s: sentence %d of %d" % (lesson_name, n + 1, len(lesson))):
            wait_text(p, review, "Sentence %d of %d" % (n + 1, len(lesson)))
            time.sleep(0.5)  # read first: a key pressed as the sentence appears counts as stray
            sentence = current_sentence(p, review, lesson)
            if n == 1:  # one wrong answer on the way
                if sentence.kind in ("+", "#"):
                    p.click(answer_button(p, review, sentence.wrong_choice()))
                    wait_text(p, review, "Wrong.")
                else:
                    click_words(p, review, sentence, [sentence.wrong_word()])
                    wait_text(p, review, "Wrong. Try again.")
            answer_right(p, review, sentence)
            wait_text(p, review, "Correct!")
            p.press(review, "Next->")
    with j.step("%s: the end-of-topic question" % lesson_name):
        p.answer("You have completed this review topic. Would you like to return to the main screen now?", "Yes",
                 title="Review complete.")
        title = j.main_menu()
        p.no_window("Grammar Review")
    return title


@journey
def reviews(j):
    """The review of a choice lesson (with its lesson text first) and of a word-finding lesson,
    each to the end-of-topic question."""
    title = j.start()
    title = review_lesson(j, title, "Kinds of Sentences", SENTENCE_OR_FRAGMENT, lesson_text_first=True)
    title = review_lesson(j, title, "Nouns", FIND_NOUNS, lesson_text_first=False)
    with j.step("Quit"):
        j.quit_from(title)


def settings_lines(j):
    with open(os.path.join(j.data, "stvdata.dat"), "rb") as f:
        return f.read().decode("latin-1").split("\r\n")


def fill(p, window, box_name, text):
    box = p.control(window, box_name, role=TEXT)
    p.click(box)
    d.key("ctrl+a")
    d.type_text(text)


def student_management(p, teacher_menu):
    """From the teacher menu to the student management screen."""
    p.press(teacher_menu, "Student Management")
    return p.window("Student Management Options")


def quit_from_student_management(j, management):
    """Exit Student Management, Done on the teacher menu, Quit on the main menu."""
    p = j.program
    p.press(management, "Exit Student Management")
    p.press(p.window("Options", contains="Print Worksheets"), "Done")
    j.quit_from(j.main_menu())


def type_into_input_box(p, text):
    """Replaces what the input box on top holds with `text`, then OK."""
    box, _, _ = p.message()
    p.click(p.control(box, role=TEXT))
    d.key("ctrl+a")
    d.type_text(text)
    p.press(box, "OK")


@journey
def teacher(j):
    """The password note, a wrong and a right password, a password change, a class with three
    students, the sound default, Done; then in again with the new password, and a class report in
    the editor."""
    title = j.start()
    p = j.program
    with j.step("a wrong password: the note, then the prompt closes"):
        prompt = j.teacher_menu(title, "owl", note_expected=True)
        p.no_window("Enter Password")
        expect("Options" not in p.window_names(), "a wrong password opened the teacher menu")
        title = j.main_menu()
    with j.step("the right password: the note, then the teacher menu"):
        menu = j.open_teacher_menu(title)
        p.no_window("Syntavo")
    with j.step("Change Password"):
        p.press(menu, "Change Password")
        change = p.window("Change Password")
        fill(p, change, "Old Password:", TEACHER_PASSWORD.upper())
        fill(p, change, "New Password:", "Owl-4-Rm5")
        fill(p, change, "Confirm New Password:", "Owl-4-Rm5")
        p.press(change, "OK")
        p.answer("Password Change Successful!")
        p.no_window("Change Password")
        stored = settings_lines(j)[0]
        expect(stored != TEACHER_PASSWORD and "owl-4-rm5" not in stored.lower(),
               "the settings file holds the password as typed: %r" % stored)
    with j.step("Student Management: Create A Class"):
        management = student_management(p, menu)
        p.press(management, "Create A Class")
        type_into_input_box(p, "Room 5")
        roster = p.window("Create/ Edit Class")
    students = [("Ann", "Lee", "Tiger7"), ("Zoe", "Nunez", "zebra"), ("Bo", "Kim", "owl")]
    for first, last, password in students:
        with j.step("Add Student %s %s" % (first, last)):
            p.press(roster, "Add Student")
            fill(p, roster, "First Name", first)
            fill(p, roster, "Last Name", last)
            fill(p, roster, "Password", password)
            p.press(roster, "Save")
            listed = p.control(roster, "Students", role=LIST)
            d.wait_for(lambda: any(first in d.name(r) for r in d.children(listed)), "%s in the class list" % first)
    with j.step("the class folder holds three records"):
        folder = os.path.join(j.data, "students", "Room 5")
        names = sorted(open(os.path.join(folder, f), "rb").read().decode("utf-8").split("\r\n")[1]
                       for f in os.listdir(folder))
        expect(names == ["Ann", "Bo", "Zoe"], "the records hold %r" % names)
    with j.step("Finished, back to the teacher menu"):
        p.press(roster, "Finished")
        menu = p.window("Options", contains="Print Worksheets")
    with j.step("Sound Options: off by default"):
        p.press(menu, "Sound Options")
        sound = p.window("Sound Options")
        p.click(p.control(sound, "Sound is  OFF  by default. (Best for running over networks)", role="radio button"))
        p.press(sound, "Save")
        p.no_window("Sound Options")
        expect(settings_lines(j)[2] == "Sound Off", "the sound setting: %r" % settings_lines(j)[2])
    with j.step("Done, back to the main menu"):
        p.press(menu, "Done")
        title = j.main_menu()
    with j.step("the new password, and no note"):
        menu = j.open_teacher_menu(title, "owl-4-rm5", note_expected=False)
    with j.step("Class Report of the new class"):
        management = student_management(p, menu)
        p.press(management, "Class Report")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 5")
        p.press(chooser, "OK")
    with j.step("the report in the editor"):
        editor = p.window("Grammar Worksheet", timeout=15)
        report = d.text_of(p.control(editor, "Worksheet", role=TEXT))
        expect(report.startswith("Class Summary Report for Room 5"), "the report begins: %r" % report[:80])
        for student in ("Ann Lee", "Zoe Nunez", "Bo Kim"):
            expect(student in report, "%s is not in the report" % student)
    with j.step("Back to Main Screen"):
        menu_item(j, editor, "File", "Back to Main Screen")
        title = j.main_menu()
        p.no_window("Grammar Worksheet")
    with j.step("Quit"):
        j.quit_from(title)


def write_class(j, name, records):
    """A class folder with a record per (key, first, last, [(topic, [(lesson, percent)])])."""
    folder = os.path.join(j.data, "students", name)
    os.makedirs(folder)
    for key, first, last, topics in records:
        lines = ["12/1/2026", first, last]
        for topic, results in topics:
            lines.append("*" + topic)
            for lesson, percent in results:
                lines += [lesson, "%d%%" % percent]
        with open(os.path.join(folder, key + ".stu"), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


@journey
def progress_chart(j):
    """The progress chart of a class from student management: the class asked for, the chart's
    window, saved as PDF and as PNG through the save dialog, printed to a PDF file through the
    printer dialog, closed back to student management."""
    write_class(j, "Room 7", [
        ("annkey", "Ann", "Lee", [("Nouns", [(FIND_NOUNS, 85), (PLURAL_NOUNS, 40)])]),
        ("bokey", "Bo", "Kim", [("Nouns", [(FIND_NOUNS, 62)]), ("Verbs", [("Level 1 - Action Verbs", 100)])]),
        ("zoekey", "Zoe", "Nunez", [])])
    title = j.start()
    p = j.program
    with j.step("Student Management: Progress Chart of Room 7"):
        menu = j.open_teacher_menu(title)
        management = student_management(p, menu)
        p.press(management, "Progress Chart")
        chooser = p.window("Classes Available")  # the class list, as for every report
        p.choose(chooser, "Classes", "Room 7")
        p.press(chooser, "OK")
        chart = p.window("Progress Chart - Room 7")
        p.control(chart, "Progress Chart for Room 7")
    pdf = os.path.join(j.outside, "room7.pdf")
    with j.step("Save As PDF/PNG: a PDF file"):
        p.press(chart, "Save As PDF/PNG...")
        file_dialog(j, pdf)
        d.wait_for(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, "the chart's PDF file")
        saved = " ".join(pdf_text(pdf).split())
        for seen in ("Room 7", "Ann Lee", "Bo Kim", "Zoe Nunez", "85", "40", "62", "100", "63"):
            expect(seen in saved, "%r is not in the saved chart: %r" % (seen, saved[:300]))
    png = os.path.join(j.outside, "room7.png")
    with j.step("Save As PDF/PNG: a PNG picture"):
        p.press(chart, "Save As PDF/PNG...")
        file_dialog(j, png)
        d.wait_for(lambda: os.path.exists(png) and os.path.getsize(png) > 8, "the chart's PNG picture")
        with open(png, "rb") as f:
            expect(f.read(8) == b"\x89PNG\r\n\x1a\n", "the saved picture is not a PNG")
    printed = os.path.join(j.outside, "printed.pdf")
    with j.step("Print... to a PDF file"):
        p.press(chart, "Print...")
        print_dialog(j, printed)
        p.answer("The progress chart has been sent to your printer.")
        text = " ".join(pdf_text(printed).split())
        expect("Room 7" in text and "Ann Lee" in text, "the printed chart reads: %r" % text[:300])
    with j.step("Close, back to student management"):
        p.press(chart, "Close")
        p.no_window("Progress Chart - Room 7")
        management = p.window("Student Management Options")
    with j.step("Exit Student Management, Done, Quit"):
        quit_from_student_management(j, management)


def record_lines(folder, name_in_line_2):
    """The lines of the record in `folder` whose first name is `name_in_line_2`, or None."""
    for f in os.listdir(folder):
        with open(os.path.join(folder, f), "rb") as record:
            lines = record.read().decode("utf-8", "replace").split("\r\n")
        if len(lines) > 1 and lines[1] == name_in_line_2:
            return lines
    return None


@journey
def class_management(j):
    """Student management on existing classes: the results of every class exported through the
    save dialog, a student renamed (results kept) and one removed, an individual report in the
    editor, and a class deleted."""
    write_class(j, "Room 7", [
        ("annkey", "Ann", "Lee", [("Nouns", [(FIND_NOUNS, 85)])]),
        ("bokey", "Bo", "Kim", [("Verbs", [("Level 1 - Action Verbs", 100)])]),
        ("zoekey", "Zoe", "Nunez", [])])
    write_class(j, "Room 8", [("cykey", "Cy", "Lo", [("Nouns", [(PLURAL_NOUNS, 55)])])])
    room7 = os.path.join(j.data, "students", "Room 7")
    title = j.start()
    p = j.program
    with j.step("Student Management"):
        menu = j.open_teacher_menu(title)
        management = student_management(p, menu)
    csv = os.path.join(j.outside, "results.csv")
    with j.step("Export Results of every class"):
        p.press(management, "Export Results")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "(All classes)")
        p.press(chooser, "OK")
        file_dialog(j, csv)
        d.wait_for(lambda: os.path.exists(csv), "the exported file")
        exported = open(csv, encoding="utf-8-sig").read()
        for seen in ("Room 7", "Room 8", "Ann", "Cy", FIND_NOUNS, "85", "55"):
            expect(seen in exported, "%r is not in the export: %r" % (seen, exported[:300]))
    with j.step("Edit A Class: Room 7"):
        p.press(management, "Edit A Class")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 7")
        p.press(chooser, "OK")
        roster = p.window("Create/ Edit Class")
        listed = p.control(roster, "Students", role=LIST)
    with j.step("the class listed by last name, its name shown"):
        names = [d.name(r) for r in d.children(listed)]
        expect(names == ["Bo Kim", "Ann Lee", "Zoe Nunez"], "the class is listed as %r" % names)
        expect(any(t == "Class: Room 7" for t in p.texts(roster)), "the roster does not name its class")
    with j.step("Add Student: the password shown while Show password is ticked, then Cancel"):
        p.press(roster, "Add Student")
        fill(p, roster, "Password", "sun5")
        box = p.control(roster, "Password", role=TEXT)
        expect(d.text_of(box) != "sun5", "the password is shown before Show password is ticked")
        p.click(p.control(roster, "Show password", role=TOGGLE))
        d.wait_for(lambda: d.text_of(box) == "sun5", "the typed password shown")
        p.press(roster, "Cancel")
    with j.step("Edit Student: Bo becomes Bob, his results stay"):
        p.choose(roster, "Students", "Bo Kim")
        p.press(roster, "Edit Student")
        fill(p, roster, "First Name", "Bob")
        p.press(roster, "Save")
        d.wait_for(lambda: any(d.name(r) == "Bob Kim" for r in d.children(listed)), "Bob Kim in the class list")
        lines = record_lines(room7, "Bob")
        expect(lines is not None and "100%" in lines, "Bob's record: %r" % lines)
    with j.step("Remove Student: Zoe"):
        p.choose(roster, "Students", "Zoe Nunez")
        p.press(roster, "Remove Student")
        # Enter answers the question's default button, No: nothing is deleted.
        p.message()
        d.key("Return")
        p.no_window("Confirm Student Delete.")
        expect(record_lines(room7, "Zoe") is not None, "Enter deleted Zoe's record")
        p.press(roster, "Remove Student")
        p.answer("Are you sure you want to delete Zoe Nunez?", "Yes")
        d.wait_for(lambda: record_lines(room7, "Zoe") is None, "Zoe's record gone")
        expect(len(os.listdir(room7)) == 2, "Room 7 holds %r" % os.listdir(room7))
    with j.step("Finished, back to Student Management"):
        p.press(roster, "Finished")
        menu = p.window("Options", contains="Print Worksheets")
        management = student_management(p, menu)
    with j.step("Individual Report: Ann Lee of Room 7"):
        p.press(management, "Individual Report")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 7")
        p.press(chooser, "OK")
        wait_text(p, chooser, "Choose a student from the list below:")
        p.choose(chooser, "Classes", "Ann Lee")
        p.press(chooser, "OK")
        editor = p.window("Grammar Worksheet", timeout=15)
        report = " ".join(d.text_of(p.control(editor, "Worksheet", role=TEXT)).split())
        for seen in ("Ann Lee", FIND_NOUNS, "85%"):
            expect(seen in report, "%r is not in the report: %r" % (seen, report[:300]))
        menu_item(j, editor, "File", "Back to Main Screen")
        title = j.main_menu()
    with j.step("Delete A Class: Room 8"):
        menu = j.open_teacher_menu(title)
        management = student_management(p, menu)
        p.press(management, "Delete A Class")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 8")
        p.press(chooser, "OK")
        p.answer("Are you sure you want to delete the class ROOM 8?", "Yes")
        d.wait_for(lambda: not os.path.exists(os.path.join(j.data, "students", "Room 8")), "Room 8's folder gone")
        classes = p.control(chooser, "Classes", role=LIST)
        d.wait_for(lambda: [d.name(r) for r in d.children(classes)] == ["Room 7"], "only Room 7 listed")
        p.press(chooser, "Cancel")
        p.no_window("Classes Available")
    with j.step("Exit Student Management, Done, Quit"):
        quit_from_student_management(j, management)


@journey
def glossary(j):
    """The glossary of lesson texts: its pages of topics with Next-> and <-Back, a topic's lesson
    text, Continue back to the main menu."""
    title = j.start()
    p = j.program
    topics = [t for t in open(os.path.join(j.data, "directory.dat"), encoding="latin-1").read().splitlines() if t]
    with j.step("Grammar Glossary: the first page of topics"):
        p.press(title, "Grammar Glossary")
        glossary = p.window("Grammar Glossary")
        for topic in topics[:5]:
            p.control(glossary, topic, role=BUTTON)
    with j.step("Next-> to the second page, <-Back to the first"):
        p.press(glossary, "Next->")
        p.control(glossary, topics[5], role=BUTTON)
        expect(p.find_in(glossary, topics[0], role=BUTTON) is None, "the first page stays after Next->")
        p.press(glossary, "<-Back")
        p.control(glossary, topics[0], role=BUTTON)
    with j.step("the lesson text of Verbs"):
        p.press(glossary, "Verbs")
        viewer = p.window("Directions")
        text = d.wait_for(lambda: d.text_of(p.control(viewer, "Lesson text", role=TEXT)), "the lesson text")
        expect("verb" in text.lower(), "the lesson text of Verbs reads: %r" % text[:200])
        p.no_window("Grammar Glossary")
    with j.step("the lesson text stands on white, where its colours read"):
        x, y, w, h = d.extents(p.control(viewer, "Lesson text", role=TEXT))
        shot = os.path.join(j.options.out, "glossary-lesson-text.png")
        d.run("import", "-window", "root", shot)
        white = d.run("convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-fuzz", "3%", "-fill", "black",
                      "+opaque", "white", "-format", "%[fx:mean]", "info:").stdout.strip()
        expect(float(white) > 0.6, "only %s of the lesson text's box is white" % white)
    with j.step("Continue, back to the main menu, Quit"):
        p.press(viewer, "Continue")
        p.no_window("Directions")
        j.quit_from(j.main_menu())


def menu_item(j, window, menu, item):
    p = j.program
    p.press(window, menu, role=d.MENU_ITEM)  # the menu bar's entries are menu items that open a menu
    opened = p.control(window, menu, role=d.MENU_ITEM)
    p.click(p.control(opened, item, role=d.MENU_ITEM))


def file_dialog(j, path):
    """Types the whole path into the file dialog's name box, which has the keyboard when it opens."""
    dialog = file_dialog_window(j)
    d.key("ctrl+a")
    d.type_text(path)
    d.key("Return")
    return dialog


def print_dialog(j, pdf):
    """The printer dialog: the PDF printer, the file name, Print."""
    p = j.program
    dialog = printer_dialog_window(j)
    output = p.control(dialog, "Output file:", role=TEXT)
    p.click(output)
    d.key("ctrl+a")
    d.type_text(pdf)
    p.press(dialog, "Print")
    return dialog


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], check=True, stdout=subprocess.PIPE,
                          text=True).stdout


@journey
def worksheet(j):
    """Creates a worksheet, shows its answers and goes back, adds a picture through Clipart, saves
    it through the save dialog, prints it to a PDF file through the printer dialog, opens the saved
    file again and goes back to the main menu."""
    title = j.start(cwd=j.data)  # the picture chooser starts in the folder the program was started from
    p = j.program
    with j.step("the teacher menu"):
        menu = j.open_teacher_menu(title)
    with j.step("Print Worksheets: Nouns, " + FIND_NOUNS):
        p.press(menu, "Print Worksheets")
        chooser = p.window("Worksheet Creator")
        p.choose(chooser, "Choose a Topic:", "Nouns")
        p.choose(chooser, "Choose a Lesson:", FIND_NOUNS)
        p.press(chooser, "Create this worksheet!")
        p.answer('Would you like to create a worksheet for "Nouns:  %s"?' % FIND_NOUNS, "Yes", title="Create Worksheet?")
    with j.step("editor"):
        editor = p.window("Grammar Worksheet", timeout=15)
        sheet_box = p.control(editor, "Worksheet", role=TEXT)
        sheet = d.text_of(sheet_box)
        # The lesson's first sentence, every word marker printed as a blank.
        first = " ".join(lessons.read_lines(os.path.join(j.data, "Nouns", FIND_NOUNS + ".que"))[0].replace("@", "*").split("*"))
        for line in ("Directions: Underline every noun in each sentence.", "1)   " + first):
            expect(line in sheet, "%r is not in the worksheet" % line)
    with j.step("Answers, and back"):
        quit_place = d.extents(p.control(editor, "Quit", role=BUTTON))
        p.press(editor, "Answers", role=TOGGLE)
        key_box = d.wait_for(lambda: next((b for b in p.find_all(editor, role=TEXT)
                                           if d.text_of(b).startswith(FIND_NOUNS + "\n*Answer Key*")), None),
                             "the answer key")
        expect(not d.showing(sheet_box), "the worksheet is still shown beside its key")
        # The caption grew to "Worksheet": Quit beside it stays where the pointer was.
        moved = d.extents(p.control(editor, "Quit", role=BUTTON))
        expect(moved == quit_place, "Quit moved from %r to %r" % (quit_place, moved))
        p.press(editor, "Worksheet", role=TOGGLE)  # the same button, named for what it shows next
        p.control(editor, "Answers", role=TOGGLE)
        d.wait_for(lambda: d.showing(sheet_box), "the worksheet shown again")
    with j.step("Clipart: a picture from the graphics folder"):
        p.click(sheet_box)
        d.key("ctrl+End")
        p.press(editor, "Clipart")
        chooser = p.window("Add A Picture")
        p.choose(chooser, "File Location:", "graphics", double=True)
        d.wait_for(lambda: any(d.name(r) == "chest.gif" for r in
                               d.children(p.control(chooser, "Pictures Available:", role=LIST))), "chest.gif listed")
        p.choose(chooser, "Pictures Available:", "chest.gif")
        p.press(chooser, "Add This Picture")
        p.no_window("Add A Picture")
        d.wait_for(lambda: "\ufffc" in d.text_of(sheet_box), "the picture in the worksheet")
    saved = os.path.join(j.outside, "nouns.rtf")
    with j.step("Save File through the save dialog"):
        menu_item(j, editor, "File", "Save File")
        file_dialog(j, saved)
        key_file = os.path.join(j.outside, "nouns(Answer Key).rtf")
        d.wait_for(lambda: os.path.exists(saved) and os.path.exists(key_file), "the worksheet and its key on disk")
        expect(b"\\pict" in open(saved, "rb").read(), "the saved worksheet holds no picture")
        expect(b"Answer Key" in open(key_file, "rb").read(), "the key file holds no answer key")
    sheet_pdf = os.path.join(j.outside, "sheet.pdf")
    key_pdf = os.path.join(j.outside, "key.pdf")
    with j.step("Print to a PDF file, with the key"):
        menu_item(j, editor, "File", "Print")
        print_dialog(j, sheet_pdf)
        p.answer("Also Print Answer Key?", "Yes")
        print_dialog(j, key_pdf)
        p.answer("This activity has been sent to your printer.")
        printed = pdf_text(sheet_pdf)
        expect(" ".join(first.split()) in " ".join(printed.split()),
               "the printed worksheet reads: %r" % printed[:300])
        printed_key = " ".join(pdf_text(key_pdf).split())
        expect("Answer Key" in printed_key, "the printed key reads: %r" % printed_key[:300])
    with j.step("Open File of the saved worksheet"):
        p.click(sheet_box)
        d.key("ctrl+a")
        d.type_text("scribbled over")
        menu_item(j, editor, "File", "Open File")
        # The worksheet was changed since it was saved: asked first, named by its file.
        p.answer('Do you want to save the changes you made to "%s"?' % os.path.basename(saved), "Discard")
        file_dialog(j, saved)
        p.window("Loaded Worksheet")
        d.wait_for(lambda: "1)   " + first in d.text_of(sheet_box), "the saved worksheet reopened")
        expect("\ufffc" in d.text_of(sheet_box), "the reopened worksheet lost its picture")
    with j.step("Back to Main Screen"):
        menu_item(j, p.window("Loaded Worksheet"), "File", "Back to Main Screen")
        title = j.main_menu()
    with j.step("Quit"):
        j.quit_from(title)


# -- the keyboard alone ---------------------------------------------------------------------------

def focused(p):
    """The control with the keyboard focus and its window. A button box reports the focus along
    with its focused button, so the innermost focused control counts."""
    for window in p.windows():
        inner = None
        for node, _ in d.walk(window, shown_only=True):
            if d.has_state(node, d.pyatspi.STATE_FOCUSED):
                inner = node
        if inner is not None:
            return window, inner
    return None, None


def tab_to(j, name=None, prefix=None, limit=40):
    """Presses Tab until the control of that name has the keyboard focus. The focus must stay in
    the active window: a box or dialog that is open holds the keyboard."""
    p = j.program
    active = d.wait_for(p.active_window, "an active window")
    for _ in range(limit):
        window, node = focused(p)
        if node is not None:
            expect(d.name(window) == d.name(active),
                   "Tab moved the focus to %r in the window %r behind the active window %r"
                   % (d.name(node), d.name(window), d.name(active)))
            node_name = d.name(node)
            if (name is not None and node_name == name) or (prefix is not None and node_name.startswith(prefix)):
                return node
        d.key("Tab")
    raise JourneyFailure("Tab never reached %r in %r" % (name or prefix, d.name(active)))


def choose_with_keys(j, list_name, item):
    """Tabs into the list, then moves its current row with Down to the item."""
    p = j.program
    box = tab_to(j, list_name)
    d.key("Home")
    rows = [d.name(r) for r in d.children(box) if d.role(r) == d.LIST_ITEM]
    expect(item in rows, "no row %r in %r" % (item, list_name))
    for _ in range(rows.index(item)):
        d.key("Down")


def settled_streams(server):
    """The sound streams once they have held for a second: the program's own sounds (a stream
    each) have come and gone."""
    last, since = server.stream_ids(), time.monotonic()
    deadline = since + 10
    while time.monotonic() - since < 1 and time.monotonic() < deadline:
        time.sleep(0.1)
        now = server.stream_ids()
        if now != last:
            last, since = now, time.monotonic()
    return last


def read_then(server, read, leave, what):
    """Has the voice read (`read`), waits for its sound on the server, lets it read a moment, then
    `leave`s and expects the voice's stream gone at once (the map's own sound may begin again)."""
    before = settled_streams(server)
    read()
    voice = d.wait_for(lambda: server.stream_ids() - before, "the sound of the voice on the sound server", 10)
    time.sleep(0.4)  # mid-sentence
    leave()
    d.wait_for(lambda: not (server.stream_ids() & voice), "the voice to fall silent after " + what, 3)


@journey
def read_to_me(j):
    """Read to Me with the real voice, playing into a private sound server: the review read on
    Alt+R and silenced by Next-> and Back to Main Screen; an exercise read on a click and silenced
    by Reset, the chest opened after a reading; silenced by Skip; Quit."""
    expect(sound.SoundServer.available(), "pulseaudio or pactl is missing: scripts/install-deps.sh test installs them")
    server = sound.SoundServer()
    os.environ["PULSE_SERVER"] = server.address  # for the program started next
    try:
        title = j.start()
        p = j.program
        lesson = j.lesson("Nouns", FIND_NOUNS)
        with j.step("the review, read on Alt+R, silenced by Next->"):
            review = open_review(j, title, "Nouns", FIND_NOUNS)
            p.control(review, "Read to Me", role=BUTTON)
            read_then(server, lambda: d.key("alt+r"), lambda: p.press(review, "Next->"), "Next->")
            wait_text(p, review, "Sentence 2 of %d" % len(lesson))
        with j.step("read again, silenced by Back to Main Screen"):
            read_then(server, lambda: d.key("alt+r"), lambda: p.press(review, "Back to Main Screen"),
                      "Back to Main Screen")
            title = j.main_menu()
        with j.step("the first exercise of a quest: Read to Me, silenced by Reset"):
            board = begin_quest(j, title, NOUNS_QUEST, FIND_NOUNS)
            exercise = open_chest(p, board)
            sentence = current_sentence(p, exercise, lesson)
            read_then(server, lambda: p.press(exercise, "Read to Me"), lambda: p.press(exercise, "Reset"), "Reset")
            expect(current_sentence(p, exercise, lesson) is sentence, "Reset did not show the same sentence again")
        with j.step("the chest opened while the voice reads"):
            p.press(exercise, "Read to Me")
            answer_right(p, exercise, sentence)
            wait_text(p, exercise, "Treasure recovered!")
            expect(p.find_in(exercise, "Read to Me", role=BUTTON) is None, "Read to Me stays on the opened chest")
            p.press(exercise, "Great!")
            p.no_window("Unlock the Chest!")
        with j.step("Skip while the voice reads, then Quit"):
            exercise = open_chest(p, board)
            read_then(server, lambda: p.press(exercise, "Read to Me"), lambda: p.press(exercise, "Skip"), "Skip")
            p.no_window("Unlock the Chest!")
            menu_item(j, board, "File", "Quit")
            status = p.wait_exit()
            expect(status == 0, "the program ended with status %d after Quit, not 0" % status)
    finally:
        os.environ.pop("PULSE_SERVER", None)
        server.close()


@journey
def keyboard(j):
    """A sign-in, a review and a quest played with key events alone; every box and dialog on the
    way holds the keyboard while it is open."""
    add_class_fixture(j, "Room 7", "tiger7", "Ann", "Lee")
    j.start()
    p = j.program
    with j.step("sign-in with the keyboard: Enter on the class list before a class is chosen"):
        tab_to(j, "Student Sign-In")
        d.key("Return")
        chooser = p.window("Classes Available")
        tab_to(j, "Classes")
        d.key("Return")
        box, _, text = p.message()
        expect(text == "You must choose a class first!", "Enter on an unchosen class list: %r" % text)
        tab_to(j, "OK")
        d.key("Return")
        p.no_window(d.name(box))
        expect(d.showing(chooser), "the class chooser closed")
    with j.step("sign-in with the keyboard"):
        tab_to(j, "Classes")
        d.key("space")  # chooses the current row
        d.key("Return")
        p.message()
        d.type_text("tiger7")
        d.key("Return")
        p.message()
        tab_to(j, "OK")
        d.key("Return")
        p.control(j.main_menu(), "Student Sign Off")
    with j.step("Grammar Review with the keyboard"):
        tab_to(j, "Grammar Review")
        d.key("Return")
        p.window("Grammar Review Options")
        choose_with_keys(j, "Choose a Topic:", "Kinds of Sentences")
        d.key("Return")
        choose_with_keys(j, "Choose a Lesson:", SENTENCE_OR_FRAGMENT)
        d.key("Return")
        p.message(title="Review?")
        tab_to(j, "No")
        d.key("space")
        review = p.window("Grammar Review", contains="Next->")
    lesson = j.lesson("Kinds of Sentences", SENTENCE_OR_FRAGMENT)
    for n in range(len(lesson)):
        with j.step("review sentence %d of %d with the keyboard" % (n + 1, len(lesson))):
            wait_text(p, review, "Sentence %d of %d" % (n + 1, len(lesson)))
            time.sleep(0.5)  # read first: a key pressed as the sentence appears counts as stray
            sentence = current_sentence(p, review, lesson)
            tab_to(j, d.name(answer_button(p, review, sentence.right_choice)))
            d.key("space")
            wait_text(p, review, "Correct!")
            tab_to(j, "Next->")
            d.key("Return")
    with j.step("the end-of-topic question with the keyboard"):
        p.message(title="Review complete.")
        tab_to(j, "Yes")
        d.key("space")
        j.main_menu()
    with j.step("Begin A Quest with the keyboard"):
        tab_to(j, "Begin A Quest")
        d.key("Return")
        p.window("Quest Options")
        tab_to(j, NOUNS_QUEST)
        d.key("space")
        choose_with_keys(j, "Choose a Lesson:", PLURAL_NOUNS)
        d.key("Return")
    with j.step("the Review? box holds the keyboard"):
        p.message(title="Review?")
        tab_to(j, "No")
        d.key("space")
    with j.step("the preview's Begin!"):
        p.window(contains="Begin!", timeout=20)
        tab_to(j, "Begin!")
        d.key("Return")
        board = p.window(contains="Chest 1")
    lesson = j.lesson("Nouns", PLURAL_NOUNS)
    total = remaining(p, board)
    for n in range(total):
        with j.step("chest %d of %d with the keyboard" % (n + 1, total)):
            tab_to(j, prefix="Chest ")
            d.key("Return")
            if n == 0:
                # Enter twice, as children press it: the second press, before the exercise is on
                # screen, must answer nothing in it.
                time.sleep(0.15)
                d.key("Return")
            exercise = p.window("Unlock the Chest!")
            if n == 0:
                time.sleep(1)
                texts = p.texts(exercise)
                expect(not any("Wrong" in t or "Treasure recovered!" in t for t in texts),
                       "a stray Enter answered the exercise: %r" % texts)
            # A child reads the sentence first: keys pressed the moment it appears count as stray.
            time.sleep(0.5)
            sentence = current_sentence(p, exercise, lesson)
            button = answer_button(p, exercise, sentence.right_choice)
            tab_to(j, d.name(button))
            d.key("space")
            wait_text(p, exercise, "Treasure recovered!")
            tab_to(j, "Great!")
            d.key("Return")
            p.no_window("Unlock the Chest!")
            if n + 1 < total:
                d.wait_for(lambda: remaining(p, board) == total - n - 1, "the chest to leave the map")
    with j.step("the results with the keyboard"):
        results = p.window(contains="Complete!", timeout=15)
        d.wait_for(lambda: d.has_state(results, d.pyatspi.STATE_ACTIVE),
                   "the results to take the keyboard (the active window is %r)" % d.name(p.active_window()), 5)
        texts = p.texts(results)
        expect("Total Treasure Recovered:   $ 200000" in texts and "You recovered all of the treasure!" in texts,
               "the results: %r" % texts)
        tab_to(j, "Continue")
        d.key("Return")
        j.main_menu()
        lines = j.record("Room 7")
        expect(lines[3:6] == ["*Nouns", PLURAL_NOUNS, "100%"], "the record after the quest: %r" % lines)
    with j.step("Quit with the keyboard"):
        tab_to(j, "Quit", limit=60)
        d.key("Return")
        status = p.wait_exit()
        expect(status == 0, "the program ended with status %d after Quit" % status)


# -- the close box --------------------------------------------------------------------------------

def close_and_expect(j, window, outcome, then=None):
    """Closes the window by its close box (through the window manager) and checks the outcome:
    "refused" (the window stays), "ends" (the program ends with status 0) or "gone" (the window
    closes and the window `then` is shown)."""
    p = j.program
    title = d.name(window)
    p.close_box(window)
    if outcome == "ends":
        status = p.wait_exit()
        expect(status == 0, "closing %r ended the program with status %d, not 0" % (title, status))
        return None
    p.check_running()
    if outcome == "refused":
        time.sleep(0.5)
        expect(title in p.window_names(), "the close box closed %r; shown now: %r" % (title, p.window_names()))
        return window
    p.no_window(title)
    return p.window(then) if isinstance(then, str) or then is None else p.window(contains=then[0])


def to_quest_map(j, title, lesson):
    p = j.program
    p.press(title, "Begin A Quest")
    chooser = p.window("Quest Options")
    p.press(chooser, NOUNS_QUEST)
    p.choose(chooser, "Choose a Lesson:", lesson)
    p.press(chooser, "Begin!")
    return chooser


@journey
def close_small_windows(j):
    """The close box of the glossary, the password prompt, the About box and the input box over
    the main menu, then of the main menu itself."""
    add_class_fixture(j, "Room 7", "tiger7", "Ann", "Lee")
    title = j.start()
    p = j.program
    with j.step("the glossary over the main menu"):
        p.press(title, "Grammar Glossary")
        close_and_expect(j, p.window("Grammar Glossary"), "gone", then=[MAIN_MENU])
    with j.step("the teacher's password prompt"):
        p.press(title, "Teacher Toolbox")
        p.answer(TEACHER_PASSWORD)
        close_and_expect(j, p.window("Enter Password"), "gone", then=[MAIN_MENU])
    with j.step("Escape in the glossary and in the password prompt: as their Cancel"):
        p.press(title, "Grammar Glossary")
        p.window("Grammar Glossary")
        d.key("Escape")
        p.no_window("Grammar Glossary")
        p.press(j.main_menu(), "Teacher Toolbox")
        p.answer(TEACHER_PASSWORD)
        p.window("Enter Password")
        d.key("Escape")
        p.no_window("Enter Password")
        title = j.main_menu()
    with j.step("the About box"):
        p.press(title, "About")
        close_and_expect(j, p.window("About Syntavo"), "gone", then=[MAIN_MENU])
    with j.step("the input box of the student password: as Cancel"):
        p.press(title, "Student Sign-In")
        chooser = p.window("Classes Available")
        p.choose(chooser, "Classes", "Room 7")
        p.press(chooser, "OK")
        box, _, _ = p.message()
        p.close_box(box)
        p.answer("Invalid password. Ask your teacher for the correct password if you need help.")
        title = j.main_menu()
        p.control(title, "Student Sign-In")
    with j.step("the main menu minimised and restored by the window manager: it covers the screen again"):
        for action in ("windowminimize", "windowsize"):
            (window,) = p.x_windows("Syntavo")
            if action == "windowminimize":
                d.xdotool("windowminimize", window)
            else:
                d.xdotool("windowsize", window, "400", "300")  # taken out of its maximised size
            d.wait_for(lambda: p.x_windows("Syntavo") and d.showing(j.main_menu()) and
                       d.extents(j.main_menu())[2] > 900, "the main menu back over the whole screen")
    with j.step("the main menu: the program ends"):
        close_and_expect(j, title, "ends")


@journey
def close_quest_windows(j):
    """The close box of the Review? question, of an open exercise, and of the map while an
    exercise or the results stand over it: the map's input is locked then, so it refuses."""
    title = j.start()
    p = j.program
    with j.step("the Review? question of a quest: as No"):
        to_quest_map(j, title, PLURAL_NOUNS)
        box, _, _ = p.message(title="Review?")
        p.close_box(box)
        preview = p.window(contains="Begin!", timeout=20)
        expect("Directions" not in p.window_names(), "closing the question opened the lesson text")
        p.press(preview, "Begin!", timeout=20)
        board = p.window(contains="Chest 1")
    with j.step("an open exercise refuses its close box"):
        exercise = open_chest(p, board)
        close_and_expect(j, exercise, "refused")
    with j.step("a click on the map beside the exercise leaves the exercise in front"):
        x, y, _, _ = d.extents(exercise)
        d.xdotool("mousemove", str(max(x // 2, 5)), "200", "click", "1")
        time.sleep(0.5)
        p.expect_in_front("Unlock the Chest!", d.name(board))
    with j.step("the map refuses its close box while an exercise is open"):
        close_and_expect(j, board, "refused")
        expect("Unlock the Chest!" in p.window_names(), "the exercise went with the map")
        p.expect_in_front("Unlock the Chest!", d.name(board))
    with j.step("Skip still works after the refused closes"):
        p.press(p.window("Unlock the Chest!"), "Skip")
        p.no_window("Unlock the Chest!")
    lesson = j.lesson("Nouns", PLURAL_NOUNS)
    for n in range(remaining(p, board)):
        with j.step("chest %d" % (n + 1)):
            play_chest(j, board, lesson, "right")
    with j.step("the map refuses its close box while the results are open"):
        results = p.window(contains="Complete!", timeout=15)
        close_and_expect(j, board, "refused")
        expect(d.showing(results) and p.find_in(results, name="Continue") is not None, "the results went with the map")
    with j.step("the results' close box leaves a way on"):
        p.close_box(results)
        p.check_running()
        if p.find_in(results, name="Continue") is not None:
            p.press(results, "Continue")
        title = j.main_menu()
        p.no_window(d.name(board))
    with j.step("Quit after the quest"):
        j.quit_from(title)


@journey
def close_main_screens(j):
    """The close box of the screens that stand alone: the review, the teacher's sound options and
    password change over the teacher menu, and the worksheet chooser."""
    title = j.start()
    p = j.program
    with j.step("the review: the program ends"):
        close_and_expect(j, open_review(j, title, "Nouns", FIND_NOUNS), "ends")
    title = j.start()
    p = j.program
    with j.step("the sound options over the teacher menu"):
        menu = j.open_teacher_menu(title)
        p.press(menu, "Sound Options")
        close_and_expect(j, p.window("Sound Options"), "gone", then="Options")
        expect(settings_lines(j)[2] == "Sound On", "closing the sound options changed the setting")
    with j.step("the change-password dialog over the teacher menu"):
        p.press(menu, "Change Password")
        close_and_expect(j, p.window("Change Password"), "gone", then="Options")
    with j.step("the worksheet chooser: the program ends"):
        p.press(menu, "Print Worksheets")
        close_and_expect(j, p.window("Worksheet Creator"), "ends")


@journey
def close_editor_windows(j):
    """The close box of the save dialog, the printer dialog and the picture chooser over the
    worksheet editor, then of the editor itself."""
    title = j.start(cwd=j.data)
    p = j.program
    with j.step("editor"):
        menu = j.open_teacher_menu(title)
        p.press(menu, "Print Worksheets")
        chooser = p.window("Worksheet Creator")
        p.choose(chooser, "Choose a Topic:", "Nouns")
        p.choose(chooser, "Choose a Lesson:", FIND_NOUNS)
        p.press(chooser, "Create this worksheet!")
        p.answer(None, "Yes", title="Create Worksheet?")
        editor = p.window("Grammar Worksheet", timeout=15)
    with j.step("the save dialog: nothing is written"):
        menu_item(j, editor, "File", "Save File")
        close_and_expect(j, file_dialog_window(j), "gone", then="Grammar Worksheet")
        expect(os.listdir(j.outside) == [], "closing the save dialog wrote %r" % os.listdir(j.outside))
    with j.step("the printer dialog: nothing is printed"):
        menu_item(j, editor, "File", "Print")
        close_and_expect(j, printer_dialog_window(j), "gone", then="Grammar Worksheet")
        time.sleep(0.5)
        expect(not any(d.role(w) == "alert" for w in p.windows()),
               "a message after the closed printer dialog: %r" % p.window_names())
    with j.step("the picture chooser"):
        p.press(editor, "Clipart")
        close_and_expect(j, p.window("Add A Picture"), "gone", then="Grammar Worksheet")
    with j.step("the editor: the program ends"):
        close_and_expect(j, editor, "ends")


def printer_dialog_window(j):
    p = j.program
    return d.wait_for(lambda: next((w for w in p.windows() if p.find_in(w, name="Print", role=BUTTON)), None),
                      "the printer dialog", 15)


def file_dialog_window(j):
    p = j.program
    return d.wait_for(lambda: next((w for w in p.windows() if d.role(w) in ("dialog", "file chooser") and
                                    p.find_in(w, name="Cancel", role=BUTTON) is not None), None), "a file dialog")


@journey
def exit_statuses(j):
    """Without a program folder the program says so and ends with status 1."""
    missing = os.path.join(j.folder, "no such folder")
    with j.step("a program folder that does not exist"):
        j.program = d.Program(j.options.program, missing, j.options.out, j.title)
        box, _, text = j.program.message(timeout=20)
        j.program.press(box, "OK")
        status = j.program.wait_exit()
        expect(status == 1, "the program ended with status %d without a program folder, not 1" % status)


# -- running ---------------------------------------------------------------------------------------

def start_window_manager():
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    d.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in d.run("xprop", "-root", check=False).stdout,
               "the window manager", 20)
    return wm


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("journeys", nargs="*")
    options = parser.parse_args()
    options.content = os.path.realpath(options.content)
    options.program = os.path.realpath(options.program)
    os.makedirs(options.out, exist_ok=True)
    chosen = [f for f in JOURNEYS if not options.journeys or f.__name__ in options.journeys]
    unknown = set(options.journeys) - {f.__name__ for f in JOURNEYS}
    if unknown:
        print("no journey named %s; the journeys: %s" % (", ".join(sorted(unknown)),
                                                        " ".join(f.__name__ for f in JOURNEYS)))
        return 2
    wm = start_window_manager()
    failed = []
    began = time.monotonic()
    try:
        for function in chosen:
            j = Journey(options, function.__name__)
            started = time.monotonic()
            try:
                function(j)
                print("PASS %-14s %5.1f s" % (function.__name__, time.monotonic() - started), flush=True)
            except Exception as error:
                evidence = j.program.save_evidence(re.sub(r"[^A-Za-z0-9]+", "-", j.step_name).strip("-")) \
                    if j.program is not None else None
                print("FAIL %-14s %5.1f s at the step \"%s\": %s" % (function.__name__, time.monotonic() - started,
                                                                    j.step_name, error), flush=True)
                if not isinstance(error, JourneyFailure):
                    traceback.print_exc()
                if evidence:
                    print("     screenshot %s.png, accessible tree %s.tree.txt, program output %s/%s.log"
                          % (evidence, evidence, options.out, function.__name__), flush=True)
                failed.append(function.__name__)
            finally:
                j.close()
    finally:
        wm.kill()
    print("desktop journeys: %d of %d passed in %.0f s" % (len(chosen) - len(failed), len(chosen),
                                                          time.monotonic() - began))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
