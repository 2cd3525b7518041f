#include "net/http/transfer_deadline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace quib {
namespace {

using Clock = TransferDeadline::Clock;

struct DeadlineCase {
    std::string name;
    // Bytes received by the end of each second of the transfer.
    std::vector<std::int64_t> bytesBySecond;
    bool stopped;  // whether the deadline stopped it by the last second
};

class Deadline : public testing::TestWithParam<DeadlineCase> {};

// A limit of 60 seconds and a minimum speed of 1,000 bytes a second.
TEST_P(Deadline, stops_a_transfer_only_past_its_limit_and_below_the_speed) {
    const Clock::time_point start{};
    TransferDeadline deadline(std::chrono::seconds(60), 1000, start);
    bool stopped = false;
    const std::vector<std::int64_t>& bytes = GetParam().bytesBySecond;
    for (size_t s = 0; s < bytes.size() && !stopped; ++s)
        stopped = deadline.expired(start + std::chrono::seconds(s + 1), bytes[s]);
    EXPECT_EQ(stopped, GetParam().stopped);
}

std::vector<std::int64_t> steady(int seconds, std::int64_t perSecond, std::int64_t from = 0) {
    std::vector<std::int64_t> out;
    for (int s = 1; s <= seconds; ++s) out.push_back(from + perSecond * s);
    return out;
}

std::vector<std::int64_t> fastThenTrickle() {
    std::vector<std::int64_t> out = steady(100, 50000);
    const std::vector<std::int64_t> rest = steady(100, 2, out.back());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

const DeadlineCase kCases[] = {
    DeadlineCase{"trickle_within_the_limit", steady(59, 2), false},
    DeadlineCase{"trickle_past_the_limit", steady(61, 2), true},
    DeadlineCase{"big_file_that_keeps_coming", steady(3600, 5000), false},
    DeadlineCase{"big_file_that_turns_into_a_trickle", fastThenTrickle(), true},
    DeadlineCase{"silent_server_past_the_limit", steady(61, 0), true}};

INSTANTIATE_TEST_SUITE_P(Transfers, Deadline, testing::ValuesIn(kCases),
                         test::uniqueNames(kCases, &DeadlineCase::name));

TEST(Deadline, no_limit_never_stops) {
    TransferDeadline deadline(std::chrono::seconds(0), 1000, Clock::time_point{});
    EXPECT_FALSE(deadline.expired(Clock::time_point{} + std::chrono::hours(10), 0));
}

}  // namespace
}  // namespace quib
