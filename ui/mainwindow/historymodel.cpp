#include "ui/mainwindow/historymodel.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "text/qttext.h"

namespace quilbo {

namespace {
// Large enough that the chunk vector stays short, small enough that a fresh play stays small.
constexpr std::size_t chunkBytes = std::size_t{1} << 20;
} // namespace

HistoryModel::HistoryModel(QObject* parent)
    : QAbstractListModel(parent) {}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const std::string_view text = line(index.row());
    return qText(text);
}

void HistoryModel::addLineAtTop(std::string_view text) {
    assert(lines_.size() < static_cast<std::size_t>(std::numeric_limits<int>::max()));
    assert(text.size() <= std::numeric_limits<std::uint32_t>::max());
    beginInsertRows(QModelIndex(), 0, 0);
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < text.size()) {
        chunks_.emplace_back().reserve(std::max(chunkBytes, text.size()));
    }
    std::string& chunk = chunks_.back();
    lines_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1),
                      static_cast<std::uint32_t>(chunk.size()),
                      static_cast<std::uint32_t>(text.size())});
    chunk.append(text);
    endInsertRows();
}

void HistoryModel::clear() {
    beginResetModel();
    chunks_.clear();
    lines_.clear();
    endResetModel();
}

std::string_view HistoryModel::line(int row) const {
    const LineRef& ref = lines_[lines_.size() - 1 - static_cast<std::size_t>(row)];
    return std::string_view(chunks_[ref.chunk]).substr(ref.offset, ref.size);
}

} // namespace quilbo
