#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// Script statements waiting to be passed to the map page, oldest first. The queue is bounded, so
// that a page that never loads cannot make it grow without limit: when it is full, the oldest
// statement makes room for the new one.
class CMapStatementQueue {
public:
    explicit CMapStatementQueue(std::size_t capacity) : capacity_(capacity) {}

    void Push(std::string statement);
    // Removes and returns up to maxCount statements from the front.
    std::vector<std::string> TakeBatch(std::size_t maxCount);

    bool Empty() const { return statements_.empty(); }
    std::size_t Size() const { return statements_.size(); }
    std::size_t Dropped() const { return dropped_; }

private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<std::string> statements_;
};
