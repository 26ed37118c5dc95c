#pragma once

// The kind of the current sentence, from the first characters of its answer line. Part of the
// program state (shell), which the lessons read and set.
enum class ExerciseKind { None, FindCode, RandomCode, ChooseAnswer, ChooseForWord };
