#pragma once
// Passwords are compared without regard to letter case and stored only as salted one-way hashes
// (Argon2id, in libsodium's self-describing text form) of the password folded to lower case.
// A stored line that is not a hash record is a plain password from an earlier version.
#include <QString>

namespace passwordhash {

bool isHashRecord(const QString& record);
// A new hash record of the password folded to lower case; empty only if hashing failed (no memory).
QString makeRecord(const QString& password);
// The typed password matches the record: a hash record is verified, a plain one compared as text,
// both sides folded to lower case.
bool matches(const QString& record, const QString& typed);

// Tests only: hash with libsodium's minimum cost so that tests stay fast.
void useFastHashingForTesting(bool fast);

}  // namespace passwordhash
