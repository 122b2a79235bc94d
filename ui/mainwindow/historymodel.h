#pragma once

#include <QAbstractListModel>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quilbo {

// The hit history, newest line first. Lines are kept as UTF-8 in large chunks with a small
// index entry each, so a line costs little more than its bytes and adding one moves nothing.
class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit HistoryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addLineAtTop(std::string_view text);
    void clear();

private:
    struct LineRef {
        std::uint32_t chunk;
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::string_view line(int row) const;

    std::vector<std::string> chunks_;
    std::deque<LineRef> lines_; // oldest first
};

} // namespace quilbo
