#include "shell/grid/GridModel.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
std::function<QIcon(const QString&)>& ImageProvider() {
    static std::function<QIcon(const QString&)> provider;
    return provider;
}
} // namespace

void SetStatusImageProvider(std::function<QIcon(const QString& name)> provider) {
    ImageProvider() = std::move(provider);
}

bool IsStatusImageName(const QString& name) {
    // Without images installed every name stands for one; none is shown.
    return !ImageProvider() || !StatusImage(name).isNull();
}

QIcon StatusImage(const QString& name) {
    const auto& provider = ImageProvider();
    return provider && !name.isEmpty() ? provider(name) : QIcon();
}

GridModel::GridModel(GridSource* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->gridRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->gridColumnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= source_->gridRowCount())
        return {};
    return source_->gridCell(index.row(), index.column(), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= source_->gridColumnCount())
        return {};
    if (role == Qt::ForegroundRole && !source_->gridHeaderEnabled(section))
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    if (role != Qt::DisplayRole)
        return {};
    return source_->gridColumn(section).header;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (source_->gridColumn(index.column()).kind == CellKind::Check)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= source_->gridRowCount() ||
        source_->gridColumn(index.column()).kind != CellKind::Check)
        return false;
    source_->gridSetMark(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void GridModel::displayAboutToChange() {
    // Nested changes (a filter that releases, then stores) make one reset.
    if (resetDepth_++ == 0)
        beginResetModel();
}

void GridModel::displayChanged() {
    if (--resetDepth_ == 0)
        endResetModel();
}

void GridModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
