#include "shell/password_hash.h"

#include <sodium.h>

#include <mutex>

namespace passwordhash {
namespace {

// Argon2id at 19 MiB and two passes: the common recommendation for interactive logins.
constexpr unsigned long long OpsLimit = 2;
constexpr std::size_t MemLimit = 19u * 1024u * 1024u;
bool fastForTests = false;

void ensureSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            qFatal("libsodium could not be initialised");
    });
}

QByteArray folded(const QString& password) { return password.toLower().toUtf8(); }

}  // namespace

void useFastHashingForTesting(bool fast) { fastForTests = fast; }

bool isHashRecord(const QString& record) { return record.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)); }

QString makeRecord(const QString& password)
{
    ensureSodium();
    const QByteArray secret = folded(password);
    char out[crypto_pwhash_STRBYTES] = {};
    const unsigned long long ops = fastForTests ? crypto_pwhash_argon2id_OPSLIMIT_MIN : OpsLimit;
    const std::size_t mem = fastForTests ? crypto_pwhash_argon2id_MEMLIMIT_MIN : MemLimit;
    if (crypto_pwhash_str_alg(out, secret.constData(), static_cast<unsigned long long>(secret.size()), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool matches(const QString& record, const QString& typed)
{
    if (!isHashRecord(record))
        return record.toLower() == typed.toLower();
    ensureSodium();
    const QByteArray stored = record.toLatin1();
    if (stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    const QByteArray secret = folded(typed);
    return crypto_pwhash_str_verify(stored.constData(), secret.constData(), static_cast<unsigned long long>(secret.size())) == 0;
}

}  // namespace passwordhash
