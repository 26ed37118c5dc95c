/*
 * Makes a record's key from a password and tests typed passwords against a key. MakeRecordKey
 * packs cost, salt and hash into bytes and spells them as text; decode takes that text apart for
 * KeyMatches and hashedKeyFault. Both call isHashedKey first, because decode skips the prefix
 * without checking it.
 */
#include "teacher/record_key.h"

#include <QtEndian>

namespace {

constexpr qsizetype CostBytes = 4 + 4 + 1;
// 9 cost bytes, 16 of salt and 32 of hash make 57, which base64 spells in 57 / 3 * 4 = 76
// characters.
constexpr qsizetype PayloadBytes = CostBytes + qsizetype(passwordhash::SaltBytes) + qsizetype(passwordhash::HashBytes);
static_assert(PayloadBytes % 3 == 0, "the payload fills whole base64 groups, so the key needs no padding");
static_assert(HashedKeyLength == 9 + PayloadBytes / 3 * 4);

// The URL alphabet uses '-' and '_' where plain base64 has '+' and '/'; a '/' would split the file
// name.
constexpr auto KeyEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
constexpr std::size_t BytesPerKiB = 1024;

struct DecodedKey {
    passwordhash::Cost cost;
    QByteArray salt;
    QByteArray hash;
};

bool isKeyCharacter(QChar c)
{
    // Spelt out as ASCII ranges because QChar::isLetter would also accept letters such as "é".
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
}

std::optional<DecodedKey> decode(const QString& key)
{
    // Without the abort flag Qt skips invalid characters instead of reporting them.
    const auto result = QByteArray::fromBase64Encoding(key.mid(HashedKeyPrefix.size()).toLatin1(),
                                                       KeyEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != PayloadBytes)
        return std::nullopt;
    const QByteArray& bytes = result.decoded;
    const char* p = bytes.constData();
    const quint32 memoryKiB = qFromBigEndian<quint32>(p);
    const quint32 passes = qFromBigEndian<quint32>(p + 4);
    const quint8 lanes = static_cast<quint8>(p[8]);
    DecodedKey decoded;
    // Widened before multiplying: 4194304 KiB times 1024 is 2^32, which no longer fits in 32 bits.
    decoded.cost = {passes, std::size_t{memoryKiB} * BytesPerKiB, lanes};
    decoded.salt = bytes.mid(CostBytes, qsizetype(passwordhash::SaltBytes));
    decoded.hash = bytes.mid(CostBytes + qsizetype(passwordhash::SaltBytes));
    return decoded;
}

}  // namespace

// Looks at the form only; whether the cost inside is usable is left to the callers of decode.
bool isHashedKey(const QString& key)
{
    if (key.size() != HashedKeyLength || !key.startsWith(HashedKeyPrefix))
        return false;
    for (qsizetype i = HashedKeyPrefix.size(); i < key.size(); ++i) {
        if (!isKeyCharacter(key.at(i)))
            return false;
    }
    return true;
}

// The fresh salt gives the same password a different key each time, so a record is found by trying
// KeyMatches on keys, not by making the key again.
QString MakeRecordKey(const QString& password)
{
    const passwordhash::Cost cost = passwordhash::costForNewHashes();
    const QByteArray salt = passwordhash::randomSalt();
    const QByteArray hash = passwordhash::hashFolded(password, salt, cost);
    if (hash.isEmpty())
        return {};
    QByteArray payload(CostBytes, '\0');
    // Stored in whole KiB, so the cost must be a multiple of 1024 bytes to come back from decode
    // unchanged.
    qToBigEndian(static_cast<quint32>(cost.memoryBytes / BytesPerKiB), payload.data());
    qToBigEndian(static_cast<quint32>(cost.passes), payload.data() + 4);
    payload[8] = 1;
    payload += salt;
    payload += hash;
    return HashedKeyPrefix + QString::fromLatin1(payload.toBase64(KeyEncoding));
}

bool KeyMatches(const QString& key, const QString& typed)
{
    if (typed.isEmpty())
        return false;
    if (!isHashedKey(key))
        return samePassword(key, typed);
    const std::optional<DecodedKey> decoded = decode(key);
    if (!decoded || !passwordhash::isWrittenCost(decoded->cost))
        return false;
    return passwordhash::verifyFolded(typed, decoded->salt, decoded->cost, decoded->hash);
}

bool samePassword(const QString& one, const QString& other)
{
    // Testing one side for emptiness is enough: an empty other cannot equal a filled one.
    return !one.isEmpty() && one.toLower() == other.toLower();
}

std::optional<passwordhash::HashFault> hashedKeyFault(const QString& key)
{
    if (!isHashedKey(key))
        return std::nullopt;
    const std::optional<DecodedKey> decoded = decode(key);
    // A cost the hash function cannot even be run at (no memory, no lanes) is damage, not a choice.
    if (!decoded || !passwordhash::isAcceptableCost(decoded->cost))
        return passwordhash::HashFault{passwordhash::HashFault::Kind::Damaged, {}};
    // Reached only for a cost the function could run at, so damage is reported ahead of an
    // unwritten cost.
    if (!passwordhash::isWrittenCost(decoded->cost))
        return passwordhash::HashFault{passwordhash::HashFault::Kind::UnwrittenCost, decoded->cost};
    return std::nullopt;
}
