#pragma once

// The kind of the current sentence, from the first characters of its answer line.
enum class ExerciseKind { None, FindCode, RandomCode, ChooseAnswer, ChooseForWord };
