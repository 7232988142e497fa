#pragma once

#include "FakeWorld.h"

#include <gtest/gtest.h>

namespace vorela::testing {

// A GoogleTest fixture in the fake world (FakeWorld.h): env, defaults, clock, scheduler, queue
// and log are members; settle() and advance() let virtual time pass. A folder whose tests need
// another moment passes it to the constructor.
class Fixture : public ::testing::Test, public FakeWorld {
protected:
    explicit Fixture(const QDateTime& now = defaultNow(), const QTimeZone& zone = defaultZone())
        : FakeWorld(now, zone)
    {
    }
};

} // namespace vorela::testing
