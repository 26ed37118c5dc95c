#pragma once
// The tests' cheap password hashing, switched as a test needs it and back on (as every test runs)
// when the scope ends.
#include "shell/password_hash.h"

class FastHashing {
public:
    explicit FastHashing(bool on) { passwordhash::useFastHashingForTesting(on); }
    ~FastHashing() { passwordhash::useFastHashingForTesting(true); }
    FastHashing(const FastHashing&) = delete;
    FastHashing& operator=(const FastHashing&) = delete;
};
