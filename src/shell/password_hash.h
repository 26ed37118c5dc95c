#pragma once
// Passwords are compared without regard to letter case and stored only as salted one-way hashes
// (Argon2id, in libsodium's self-describing text form) of the password folded to lower case.
// A stored line that is not a hash record is a plain password from an earlier version.
#include <QByteArray>
#include <QString>
#include <cstddef>

namespace passwordhash {

bool isHashRecord(const QString& record);
// A new hash record of the password folded to lower case; empty only if hashing failed (no memory).
QString makeRecord(const QString& password);
// The typed password matches the record: a hash record is verified, a plain one compared as text,
// both sides folded to lower case. A hash record stating a cost outside `isAcceptableCost` matches nothing.
bool matches(const QString& record, const QString& typed);

// Tests only: hash with libsodium's minimum cost so that tests stay fast.
void useFastHashingForTesting(bool fast);

// The raw Argon2id function, for records that keep the salt and cost in a form of their own (the
// student record keys, which must be file names).
struct Cost {
    unsigned long long passes = 0;
    std::size_t memoryBytes = 0;
};
inline constexpr std::size_t SaltBytes = 16;
inline constexpr std::size_t HashBytes = 32;

// The cost new hashes are made with: the real one, or the cheap one while testing.
Cost costForNewHashes();
// The cost is one that may be spent on checking a stored hash: at least libsodium's minimum, and
// bounded, so that a tampered record cannot make a check run for minutes or exhaust the memory.
bool isAcceptableCost(const Cost& cost);
QByteArray randomSalt();
// Argon2id of the password folded to lower case; empty when the salt or cost is unusable or hashing
// failed (no memory). Safe to call from several threads at once.
QByteArray hashFolded(const QString& password, const QByteArray& salt, const Cost& cost);
// The password hashes to `hash` with this salt and cost (compared in constant time).
bool verifyFolded(const QString& password, const QByteArray& salt, const Cost& cost, const QByteArray& hash);

}  // namespace passwordhash
