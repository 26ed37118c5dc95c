#pragma once
// The keys of a data folder that no password can ever match: record files named as hashed keys and
// a teacher password hash in the settings file that are damaged or state hash costs this program
// never writes. The program treats them as matching nothing without hashing them, so the sign-in
// and the teacher login stay quick; the check names them, so that the teacher can give those
// students a new password (or remove the files) and mend the settings line.
#include "lessons/finding.h"
#include "platform/program_folder.h"

// One error per such record file (named by its path in the data folder, with its class) and for
// such a teacher password hash (line 1 of the settings file).
Findings CheckKeys(const ProgramFolder& folder);
