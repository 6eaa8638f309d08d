/*
 * Statements enter at the back and leave at the front, where overflow also removes them, so those
 * that remain keep their order.
 */
#include "map/MapStatementQueue.h"

#include <algorithm>
#include <iterator>

void CMapStatementQueue::Push(std::string statement)
{
    // Without this case a capacity of 0 would call pop_front on an empty deque, which is
    // undefined.
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (statements_.size() == capacity_) {
        statements_.pop_front();
        ++dropped_;
    }
    statements_.push_back(std::move(statement));
}

std::vector<std::string> CMapStatementQueue::TakeBatch(std::size_t maxCount)
{
    const auto end = statements_.begin()
                     + static_cast<std::ptrdiff_t>(std::min(maxCount, statements_.size()));
    std::vector<std::string> batch(std::make_move_iterator(statements_.begin()),
                                   std::make_move_iterator(end));
    statements_.erase(statements_.begin(), end);
    return batch;
}
