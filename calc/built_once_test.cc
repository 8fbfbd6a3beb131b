/*
 * Checks that a value is built by the first Get, stays at one address for later calls, goes along
 * on a move without being rebuilt, and is one and the same for threads that race to build it.
 */
#include "built_once.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace kelvaro {
namespace {

TEST(BuiltOnceTest, BuildsOnFirstUseAndKeepsThatValue) {
  BuiltOnce<std::vector<int>> value;
  EXPECT_EQ(value.Peek(), nullptr);
  int builds = 0;
  const auto build = [&] {
    ++builds;
    return std::vector<int>{builds};
  };
  const std::vector<int>& first = value.Get(build);
  EXPECT_EQ(&value.Get(build), &first);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first, std::vector<int>{1});
  // A move takes the value along; the one moved from starts over.
  BuiltOnce<std::vector<int>> moved(std::move(value));
  EXPECT_EQ(moved.Peek(), &first);
  EXPECT_EQ(value.Peek(), nullptr);  // NOLINT(bugprone-use-after-move)
}

TEST(BuiltOnceTest, ThreadsAskingAtOnceAllGetTheOneValuePublished) {
  for (int round = 0; round < 20; ++round) {
    BuiltOnce<std::vector<int>> value;
    constexpr int kThreads = 8;
    // Holds the threads until all eight have arrived, so that their Get calls are likely to
    // overlap.
    std::latch start(kThreads);
    std::vector<const std::vector<int>*> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        // Each builder fills its vector with its own number, so elements from two builders would
        // differ. Each thread writes its own slot of got, which needs no lock.
        got[static_cast<std::size_t>(t)] = &value.Get([t] { return std::vector<int>(1000, t); });
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::vector<int>* each : got) {
      ASSERT_EQ(each, value.Peek());
      EXPECT_EQ(*each, std::vector<int>(1000, each->front()));  // whole, one builder's
    }
  }
}

}  // namespace
}  // namespace kelvaro
