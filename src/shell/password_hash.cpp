#include "shell/password_hash.h"

#include <QList>

#include <argon2.h>
#include <sodium.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <optional>

namespace passwordhash {
namespace {

// Argon2id at 19 MiB and two passes: the common recommendation for interactive logins.
constexpr unsigned long long OpsLimit = 2;
constexpr std::size_t MemLimit = 19u * 1024u * 1024u;
// The most the raw function is ever asked for. Stored hashes are held to the costs the program
// writes (isWrittenCost); this bound keeps any other caller from a denial of service.
constexpr unsigned long long MaxOpsLimit = 10;
constexpr std::size_t MaxMemLimit = 256u * 1024u * 1024u;
std::atomic<bool> fastForTests = false;

void ensureSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            qFatal("libsodium could not be initialised");
    });
}

QByteArray folded(const QString& password) { return password.toLower().toUtf8(); }

// The reused memory of this thread, if one is in force. The library's allocation hooks take no
// context of their own, so they find it here.
thread_local ReusedHashMemory* reusedMemory = nullptr;

int takeReusedMemory(std::uint8_t** memory, std::size_t bytes)
{
    *memory = reusedMemory->take(bytes);
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

void keepReusedMemory(std::uint8_t*, std::size_t) {}  // the library has wiped it; it stays for the next hash

std::atomic<std::uint64_t> hashCount = 0;

// A decimal number of digits only, as libsodium writes the parameters.
std::optional<unsigned long long> decimal(const QByteArray& digits)
{
    if (digits.isEmpty() || digits.size() > 19)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits.toULongLong();
}

// The cost an encoded hash ("$argon2id$v=19$m=19456,t=2,p=1$salt$hash") states; nullopt when its
// parameters are not exactly what libsodium writes. Read before verifying, since libsodium spends
// whatever the string asks.
std::optional<Cost> statedCost(const QByteArray& stored)
{
    const QList<QByteArray> fields = stored.split('$');
    if (fields.size() != 6 || !fields.at(0).isEmpty() || fields.at(1) != "argon2id" || fields.at(2) != "v=19")
        return std::nullopt;
    const QList<QByteArray> parameters = fields.at(3).split(',');
    if (parameters.size() != 3 || !parameters.at(0).startsWith("m=") || !parameters.at(1).startsWith("t=") ||
        !parameters.at(2).startsWith("p="))
        return std::nullopt;
    const std::optional<unsigned long long> memoryKiB = decimal(parameters.at(0).mid(2));
    const std::optional<unsigned long long> passes = decimal(parameters.at(1).mid(2));
    const std::optional<unsigned long long> lanes = decimal(parameters.at(2).mid(2));
    if (!memoryKiB || !passes || !lanes || *memoryKiB > std::numeric_limits<std::size_t>::max() / 1024u ||
        *lanes > std::numeric_limits<unsigned>::max())
        return std::nullopt;
    return Cost{*passes, static_cast<std::size_t>(*memoryKiB) * 1024u, static_cast<unsigned>(*lanes)};
}

}  // namespace

void useFastHashingForTesting(bool fast) { fastForTests = fast; }

bool isHashRecord(const QString& record) { return record.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)); }

QString makeRecord(const QString& password)
{
    ensureSodium();
    const QByteArray secret = folded(password);
    char out[crypto_pwhash_STRBYTES] = {};
    const Cost cost = costForNewHashes();
    ++hashCount;
    if (crypto_pwhash_str_alg(out, secret.constData(), static_cast<unsigned long long>(secret.size()), cost.passes,
                              cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool matches(const QString& record, const QString& typed)
{
    if (!isHashRecord(record))
        return record.toLower() == typed.toLower();
    if (hashRecordFault(record))
        return false;
    ensureSodium();
    const QByteArray stored = record.toLatin1();
    const QByteArray secret = folded(typed);
    ++hashCount;
    return crypto_pwhash_str_verify(stored.constData(), secret.constData(), static_cast<unsigned long long>(secret.size())) == 0;
}

Cost costForNewHashes()
{
    if (fastForTests)
        return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
    return {OpsLimit, MemLimit};
}

bool isWrittenCost(const Cost& cost)
{
    // Every version of the program has written this one cost; a new one joins it here, never in its place.
    static constexpr Cost written[] = {{OpsLimit, MemLimit, 1}};
    for (const Cost& known : written) {
        if (cost == known)
            return true;
    }
    return fastForTests && cost == Cost{crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN, 1};
}

bool isAcceptableCost(const Cost& cost)
{
    return cost.lanes == 1 && cost.passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN && cost.passes <= MaxOpsLimit &&
           cost.memoryBytes >= crypto_pwhash_argon2id_MEMLIMIT_MIN && cost.memoryBytes <= MaxMemLimit;
}

QString describeCost(const Cost& cost)
{
    constexpr std::size_t MiB = 1024u * 1024u;
    const QString memory = cost.memoryBytes % MiB == 0 ? QStringLiteral("%1 MiB").arg(cost.memoryBytes / MiB)
                                                       : QStringLiteral("%1 KiB").arg(cost.memoryBytes / 1024u);
    return QStringLiteral("m = %1, t = %2, p = %3").arg(memory).arg(cost.passes).arg(cost.lanes);
}

std::optional<HashFault> hashRecordFault(const QString& record)
{
    if (!isHashRecord(record))
        return std::nullopt;
    const QByteArray stored = record.toLatin1();
    if (stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES) || QString::fromLatin1(stored) != record)
        return HashFault{HashFault::Kind::Damaged, {}};
    const std::optional<Cost> cost = statedCost(stored);
    if (!cost || !isAcceptableCost(*cost))
        return HashFault{HashFault::Kind::Damaged, {}};
    if (!isWrittenCost(*cost))
        return HashFault{HashFault::Kind::UnwrittenCost, *cost};
    return std::nullopt;
}

QString describeFault(const HashFault& fault)
{
    if (fault.kind == HashFault::Kind::Damaged)
        return QStringLiteral("is damaged");
    return QStringLiteral("states costs the program never writes (") + describeCost(fault.stated) + QLatin1Char(')');
}

std::uint64_t hashesComputed() { return hashCount.load(); }

QByteArray randomSalt()
{
    ensureSodium();
    QByteArray salt(static_cast<qsizetype>(SaltBytes), Qt::Uninitialized);
    randombytes_buf(salt.data(), SaltBytes);
    return salt;
}

QByteArray hashFolded(const QString& password, const QByteArray& salt, const Cost& cost)
{
    static_assert(SaltBytes == crypto_pwhash_argon2id_SALTBYTES);
    if (salt.size() != static_cast<qsizetype>(SaltBytes) || !isAcceptableCost(cost))
        return {};
    QByteArray secret = folded(password);
    QByteArray hash(static_cast<qsizetype>(HashBytes), Qt::Uninitialized);
    QByteArray saltCopy = salt;
    // Argon2id version 1.3 on one lane, no secret key or associated data: what libsodium's
    // crypto_pwhash computes at the same cost, byte for byte.
    argon2_context context{};
    context.out = reinterpret_cast<std::uint8_t*>(hash.data());
    context.outlen = static_cast<std::uint32_t>(HashBytes);
    context.pwd = reinterpret_cast<std::uint8_t*>(secret.data());
    context.pwdlen = static_cast<std::uint32_t>(secret.size());
    context.salt = reinterpret_cast<std::uint8_t*>(saltCopy.data());
    context.saltlen = static_cast<std::uint32_t>(SaltBytes);
    context.t_cost = static_cast<std::uint32_t>(cost.passes);
    context.m_cost = static_cast<std::uint32_t>(cost.memoryBytes / 1024u);
    context.lanes = 1;
    context.threads = 1;
    context.version = ARGON2_VERSION_13;
    context.flags = ARGON2_DEFAULT_FLAGS;
    ++hashCount;
    if (reusedMemory) {
        context.allocate_cbk = takeReusedMemory;
        context.free_cbk = keepReusedMemory;
    }
    const int result = argon2_ctx(&context, Argon2_id);
    sodium_memzero(secret.data(), static_cast<std::size_t>(secret.size()));
    if (result != ARGON2_OK)
        return {};
    return hash;
}

bool verifyFolded(const QString& password, const QByteArray& salt, const Cost& cost, const QByteArray& hash)
{
    if (hash.size() != static_cast<qsizetype>(HashBytes))
        return false;
    const QByteArray computed = hashFolded(password, salt, cost);
    return computed.size() == hash.size() && sodium_memcmp(computed.constData(), hash.constData(), HashBytes) == 0;
}

ReusedHashMemory::ReusedHashMemory() : outer_(reusedMemory) { reusedMemory = this; }

ReusedHashMemory::~ReusedHashMemory() { reusedMemory = outer_; }

unsigned char* ReusedHashMemory::take(std::size_t bytes)
{
    if (bytes > size_) {
        memory_.reset();
        size_ = 0;
        memory_.reset(new (std::nothrow) unsigned char[bytes]);
        if (!memory_)
            return nullptr;
        size_ = bytes;
    }
    return memory_.get();
}

}  // namespace passwordhash
