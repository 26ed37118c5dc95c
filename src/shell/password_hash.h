#pragma once
// Passwords are compared without regard to letter case and stored only as salted one-way hashes
// (Argon2id, in libsodium's self-describing text form) of the password folded to lower case.
// A stored line that is not a hash record is a plain password from an earlier version.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace passwordhash {

bool isHashRecord(const QString& record);
// A new hash record of the password folded to lower case; empty only if hashing failed (no memory).
QString makeRecord(const QString& password);
// The typed password matches the record: a hash record is verified, a plain one compared as text,
// both sides folded to lower case. A hash record that `hashRecordFault` finds fault with matches
// nothing, and is not hashed at all.
bool matches(const QString& record, const QString& typed);

// Tests only: hash with libsodium's minimum cost so that tests stay fast.
void useFastHashingForTesting(bool fast);

// The raw Argon2id function, for records that keep the salt and cost in a form of their own (the
// student record keys, which must be file names).
struct Cost {
    unsigned long long passes = 0;
    std::size_t memoryBytes = 0;
    unsigned lanes = 1;
    bool operator==(const Cost&) const = default;
};
inline constexpr std::size_t SaltBytes = 16;
inline constexpr std::size_t HashBytes = 32;

// The cost new hashes are made with: the real one, or the cheap one while testing.
Cost costForNewHashes();
// The cost is one this program writes: m = 19 MiB, t = 2, p = 1, the only one it has ever written,
// and the cheap one while testing. A stored hash stating any other cost was not made by this program
// (anyone who can write the classroom folder can name a file as a key asking for 256 MiB and ten
// passes, and make every wrong password take seconds per file): it matches nothing and is never hashed.
bool isWrittenCost(const Cost& cost);
// The cost is one the raw function may be asked for at all: at least libsodium's minimum, one lane,
// and bounded, so that no caller can make a hash run for minutes or exhaust the memory.
bool isAcceptableCost(const Cost& cost);
// "m = 19 MiB, t = 2, p = 1": a cost as the check of a data folder names it.
QString describeCost(const Cost& cost);

// Why a stored hash can match no password, found without hashing it.
struct HashFault {
    enum class Kind {
        Damaged,      // its parameters cannot be read
        UnwrittenCost // it states a cost this program never writes (see isWrittenCost)
    };
    Kind kind = Kind::Damaged;
    Cost stated; // UnwrittenCost: the cost it states
};
// The fault of a hash record (the settings file's form); nothing for a plain record or a hash record
// that a password may match.
std::optional<HashFault> hashRecordFault(const QString& record);
// What is wrong, to follow the name of what holds the hash: "is damaged", "states costs the program
// never writes (m = 256 MiB, t = 10, p = 1)".
QString describeFault(const HashFault& fault);

// How many Argon2id hashes this process has computed, for every purpose, on every thread: what a
// test or a benchmark counts to show that a key was, or was not, hashed.
std::uint64_t hashesComputed();
QByteArray randomSalt();
// Argon2id of the password folded to lower case; empty when the salt or cost is unusable or hashing
// failed (no memory). Safe to call from several threads at once. Computed by the reference Argon2
// library, which hashes in memory that the caller hands over (see `ReusedHashMemory`); the result
// is the same function libsodium computes, so keys made by either are checked alike.
QByteArray hashFolded(const QString& password, const QByteArray& salt, const Cost& cost);
// The password hashes to `hash` with this salt and cost (compared in constant time).
bool verifyFolded(const QString& password, const QByteArray& salt, const Cost& cost, const QByteArray& hash);

// While one lives, the hashes its thread computes share one block of memory, taken at the first
// hash and freed with it, in place of a fresh block for every hash: mapping and zeroing 19 MiB anew
// and then working in memory no cache has seen cost about as much as the hash itself, and a
// sign-in hashes every key of a class in a row. The library wipes the block after every hash, so
// no password's trace stays in it between hashes.
class ReusedHashMemory {
public:
    ReusedHashMemory();
    ~ReusedHashMemory();
    ReusedHashMemory(const ReusedHashMemory&) = delete;
    ReusedHashMemory& operator=(const ReusedHashMemory&) = delete;

    // The memory for one hash of `bytes`, grown when a key asks for more; null when there is no memory.
    unsigned char* take(std::size_t bytes);

private:
    std::unique_ptr<unsigned char[]> memory_;
    std::size_t size_ = 0;
    ReusedHashMemory* outer_;
};

}  // namespace passwordhash
