#pragma once
// A student record is found by the student's password alone: the record's file name is a key made
// from it. A hashed key is a salted Argon2id hash of the password folded to lower case, spelt in
// letters, digits, '-' and '_' only so that it is a file name on every system. Any other key is a
// plain key: the password itself, as earlier versions named the records.
#include "shell/password_hash.h"

#include <QString>
#include <optional>

// "argon2id_" followed by the unpadded base64url form of: memory in KiB (4 bytes), passes
// (4 bytes), lanes (1 byte), salt (16 bytes), hash (32 bytes), all big-endian.
inline const QString HashedKeyPrefix = QStringLiteral("argon2id_");
inline constexpr qsizetype HashedKeyLength = 9 + 76;

bool isHashedKey(const QString& key);

// A new hashed key for the password, with a fresh salt; empty only if hashing failed (no memory).
QString MakeRecordKey(const QString& password);

// The typed password is the key's password, letter case ignored. An empty password matches nothing;
// a hashed key that `hashedKeyFault` finds fault with matches nothing and is never hashed, so that a
// file named as a key asking for a huge cost cannot slow down every sign-in of its class. Safe to
// call from several threads at once.
bool KeyMatches(const QString& key, const QString& typed);

// Two passwords that open the same records: letter case ignored, as every key compares them. An empty
// password is the same as no other.
bool samePassword(const QString& one, const QString& other);

// Why no password can match the hashed key, found without hashing it: a payload that cannot be read,
// or a cost this program never writes (passwordhash::isWrittenCost). Nothing for a plain key or a
// hashed key that a password may match.
std::optional<passwordhash::HashFault> hashedKeyFault(const QString& key);
