#pragma once

// Qt Test's waiting checks report to Qt Test's own runner and merely return when they fail, which
// GoogleTest would count as a pass. Every test program includes this header first (see
// tests/CMakeLists.txt), so these checks wait the same way but fail the GoogleTest test.

#include "printers.h"

#include <QTest>

#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    ASSERT_TRUE(QTest::qWaitFor([&]() { return static_cast<bool>(expr); }, timeout))                                   \
        << "still false after " << (timeout) << " ms: " #expr

#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                                           \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&]() { return (actual) == (expected); }, timeout));                         \
        ASSERT_EQ(actual, expected) << "after waiting " << (timeout) << " ms";                                         \
    } while (false)

#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
