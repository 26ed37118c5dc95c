"""Reads a lesson's sentence and answer files, as a teacher reads them, to know which words or
which answer a right reply clicks. Deliberately written apart from the program's own reader: the
journeys check the program against the files, not against itself."""

import os
import re


PUNCTUATION = set(',;:-?!."')


class Sentence:
    def __init__(self, line, answer):
        self.tokens = split_tokens(line)
        self.answer = answer
        self.kind = answer[:1]  # "*" find a code, "+" or "#" choose an answer
        self.code = None
        self.codes = []
        self.choices = re.findall(r"\[([^\]]*)\]", answer)
        self.right_choice = None
        if answer.startswith("**"):
            self.kind = "**"
            self.codes = answer[3:].split(" ")
        elif self.kind == "*":
            self.code = answer[1]
            self.codes = answer[3:].split(" ")
        elif self.kind == "+":
            self.right_choice = self.choices[int(answer[1]) - 1]
        elif self.kind == "#":
            self.right_choice = self.choices[int(answer[3]) - 1]

    def words(self):
        """The tokens as a screen reader reads them: trimmed, a blank slot as "blank"."""
        return [t.strip() if t.strip() else "blank" for t in self.tokens if t.strip() or t == " "]

    def right_words(self):
        """Indexes of the tokens to click, for a sentence that asks to find a code."""
        return [i for i, c in enumerate(self.codes) if c == self.code and i < len(self.tokens)]

    def punctuation(self):
        return self.kind == "*" and self.code in PUNCTUATION

    def wrong_word(self):
        """Index of a token that takes a click and is not to be clicked: a word that is not asked
        for, or in a punctuation sentence (where only blank slots take a click) a decoy blank."""
        for i, token in enumerate(self.tokens):
            clickable = token == " " if self.punctuation() else bool(token.strip())
            if clickable and (i >= len(self.codes) or self.codes[i] != self.code):
                return i
        raise ValueError("no wrong word in " + repr(self.tokens))

    def wrong_choice(self):
        return next(c for c in self.choices if c != self.right_choice)


def split_tokens(line):
    tokens, current = [], ""
    for ch in line:
        if ch == "*":
            tokens.append(current + " ")
            current = ""
        elif ch == "@":
            tokens.append(current)
            current = ""
        else:
            current += ch
    tokens.append(current)
    return tokens


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1252")
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def read_lesson(content, topic, lesson):
    folder = os.path.join(content, topic)
    sentences = read_lines(os.path.join(folder, lesson + ".que"))
    answers = read_lines(os.path.join(folder, lesson + ".ans"))
    return [Sentence(s, a) for s, a in zip(sentences, answers)]


def sentence_shown(lesson, words):
    """The sentence of the lesson whose words are the ones shown."""
    matches = [s for s in lesson if s.words() == words]
    if not matches:
        raise LookupError("no sentence of the lesson reads %r" % " ".join(words))
    return matches[0]
