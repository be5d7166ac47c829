// Polls a condition until it holds or the time is up: the GUI tests wait for what the
// program shows, never for a fixed time alone.
#pragma once

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

template <typename Condition>
bool wait_until(Condition condition, std::chrono::milliseconds timeout, std::chrono::milliseconds step = 20ms)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
}
