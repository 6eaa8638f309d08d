#include "map/MapStatementQueue.h"

#include <algorithm>
#include <iterator>

void CMapStatementQueue::Push(std::string statement)
{
    if (m_capacity == 0) {
        ++m_dropped;
        return;
    }
    if (m_statements.size() == m_capacity) {
        m_statements.pop_front();
        ++m_dropped;
    }
    m_statements.push_back(std::move(statement));
}

std::vector<std::string> CMapStatementQueue::TakeBatch(std::size_t maxCount)
{
    const auto end = m_statements.begin()
                     + static_cast<std::ptrdiff_t>(std::min(maxCount, m_statements.size()));
    std::vector<std::string> batch(std::make_move_iterator(m_statements.begin()),
                                   std::make_move_iterator(end));
    m_statements.erase(m_statements.begin(), end);
    return batch;
}
