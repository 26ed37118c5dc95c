#pragma once
// Record keys in the documented form that state any cost, for the tests of what a key may cost.
#include "shell/password_hash.h"
#include "teacher/record_key.h"

#include <QtEndian>
#include <gtest/gtest.h>

inline constexpr std::size_t MiB = 1024 * 1024;

// A key of "Pupil7" in the documented form, stating the cost `stated`. Its hash is made at that
// cost when `genuine`; otherwise at the tests' cheap cost, so that a key stating a huge cost costs
// nothing to make (and can only match if that cost is spent).
inline QString keyStating(const passwordhash::Cost& stated, bool genuine)
{
    const QByteArray salt = passwordhash::randomSalt();
    const passwordhash::Cost hashedAt = genuine ? stated : passwordhash::Cost{1, 8 * 1024, 1};
    const QByteArray hash = passwordhash::hashFolded(QStringLiteral("Pupil7"), salt, hashedAt);
    EXPECT_EQ(hash.size(), qsizetype(passwordhash::HashBytes));
    QByteArray payload(9, '\0');
    qToBigEndian(static_cast<quint32>(stated.memoryBytes / 1024), payload.data());
    qToBigEndian(static_cast<quint32>(stated.passes), payload.data() + 4);
    payload[8] = static_cast<char>(stated.lanes);
    const QByteArray bytes = payload + salt + hash;
    const QString key =
        HashedKeyPrefix + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    EXPECT_TRUE(isHashedKey(key)) << key.toStdString();
    return key;
}

