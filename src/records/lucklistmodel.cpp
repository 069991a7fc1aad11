/*
 * Serves the records as a table: view column 0 holds a check box per row, and the data columns
 * after it are chosen by setRecords from what the records contain. dataCell supplies their text to
 * the view, the exports and the tooltips alike. The view folds each cell to one line and greys and
 * strikes out voided rows, and the export table can leave voided rows and their column out. The
 * check states live in a list kept as long as the records.
 */
#include "records/lucklistmodel.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>

namespace
{

const char *const checkTitle = QT_TRANSLATE_NOOP("LuckListModel", "选择");
// By LuckListModel::Shown.
const char *const dataTitles[] = {
    QT_TRANSLATE_NOOP("LuckListModel", "奖品名称"), QT_TRANSLATE_NOOP("LuckListModel", "中奖时间"),
    QT_TRANSLATE_NOOP("LuckListModel", "中奖提示"), QT_TRANSLATE_NOOP("LuckListModel", "抽奖台"),
    QT_TRANSLATE_NOOP("LuckListModel", "编号"),     QT_TRANSLATE_NOOP("LuckListModel", "姓名"),
    QT_TRANSLATE_NOOP("LuckListModel", "分组"),     QT_TRANSLATE_NOOP("LuckListModel", "作废")};

// A row is one line high; a line break would cut the text there, so each shows as a mark.
QString oneLine(const QString &text)
{
    // Matches CRLF as one break, or a single CR, LF, line separator or paragraph separator, so
    // a\r\nb becomes a ⏎ b with one mark, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    if (!text.contains(lineBreak))
        return text;
    return QString(text).replace(lineBreak, QStringLiteral(" ⏎ "));
}

} // namespace

LuckListModel::LuckListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_shown = {Shown::Name, Shown::Time, Shown::Message};
}

void LuckListModel::setRecords(QList<LuckRecord> records)
{
    beginResetModel();
    // Checks are all cleared and the column list is rebuilt in a fixed order with the void column
    // last; records with participants and one voided record but no station give Name, Time,
    // Message, Code, Person, Group, Void, so eight view columns.
    m_records = std::move(records);
    m_checked = QList<bool>(m_records.size(), false);
    m_showsStation = namesStations(m_records);
    m_showsParticipants = namesParticipants(m_records);
    m_shown = {Shown::Name, Shown::Time, Shown::Message};
    if (m_showsStation)
        m_shown << Shown::Station;
    if (m_showsParticipants)
        m_shown << Shown::Code << Shown::Person << Shown::Group;
    m_showsVoids = namesVoids(m_records);
    if (m_showsVoids)
        m_shown << Shown::Void;
    endResetModel();
}

QString LuckListModel::key(int row) const
{
    return QLatin1Char('K') + QString::number(m_records.at(row).id);
}

void LuckListModel::setAllChecked(bool checked)
{
    // With no rows, index(rowCount() - 1, ...) would be invalid, so nothing is emitted.
    if (m_records.isEmpty())
        return;
    m_checked.fill(checked);
    emit dataChanged(index(0, CheckColumn), index(rowCount() - 1, CheckColumn),
                     {Qt::CheckStateRole});
}

QList<qint64> LuckListModel::checkedIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < m_records.size(); ++row) {
        if (m_checked.at(row))
            ids << m_records.at(row).id;
    }
    return ids;
}

QStringList LuckListModel::dataHeader() const
{
    QStringList header;
    // Uses the untranslated titles, unlike headerData, so exported headers keep their wording
    // whatever the language.
    for (Shown shown : m_shown)
        header << QString::fromUtf8(dataTitles[int(shown)]);
    return header;
}

QString LuckListModel::dataCell(int row, int dataColumn) const
{
    const LuckRecord &r = m_records.at(row);
    // `row` must be valid, since at() runs before this check; only the column is range-checked.
    if (dataColumn < 0 || dataColumn >= m_shown.size())
        return {};
    switch (m_shown.at(dataColumn)) {
    case Shown::Name:
        return r.prizeName;
    case Shown::Time:
        return m_timeText.display(r.time);
    case Shown::Message:
        return r.message;
    case Shown::Station:
        return r.station;
    case Shown::Code:
        return r.code;
    case Shown::Person:
        return r.person;
    case Shown::Group:
        return r.group;
    case Shown::Void:
        if (!r.voided())
            return {};
        // Also written to the exported files, which keep their wording whatever the language.
        return QStringLiteral("已作废 %1 %2")
            .arg(m_timeText.display(r.voidTime), r.voidReason)
            .trimmed();
    }
    return {};
}

ExportTable LuckListModel::exportTable(bool withVoided) const
{
    // -1 when no listed record is voided, in which case every row is exported.
    const int voidColumn = int(m_shown.indexOf(Shown::Void));
    if (withVoided || voidColumn < 0)
        return {dataHeader(), rowCount(),
                [this](int row, int column) { return dataCell(row, column); }};
    // Maps export rows to model rows: with record 0 voided and records 1 and 2 not, rows is {1, 2}
    // and export row 0 reads model row 1.
    QList<int> rows;
    for (int row = 0; row < m_records.size(); ++row) {
        if (!m_records.at(row).voided())
            rows << row;
    }
    QStringList header = dataHeader();
    header.removeAt(voidColumn);
    // The void column is the last, so the others keep their numbers.
    return {header, int(rows.size()),
            [this, rows](int row, int column) { return dataCell(rows.at(row), column); }};
}

int LuckListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int LuckListModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // NameColumn is 1, the width of the check column, so three data columns give four view
    // columns.
    return NameColumn + int(m_shown.size());
}

QVariant LuckListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const LuckRecord &record = m_records.at(index.row());
    // These roles apply to every column of a voided row, the check column included, before the
    // column is looked at.
    if (record.voided() && role == Qt::ForegroundRole)
        return QColor(Qt::gray);
    if (record.voided() && role == Qt::FontRole) {
        QFont struck;
        struck.setStrikeOut(true);
        return struck;
    }
    if (index.column() == CheckColumn) {
        if (role == Qt::CheckStateRole)
            return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
        // A screen reader names each check box by the record's prize, and says a void first.
        if (role == Qt::AccessibleTextRole)
            return record.voided() ? tr("已作废: %1").arg(record.prizeName) : record.prizeName;
        return {};
    }
    const QString cell = dataCell(index.row(), index.column() - NameColumn);
    switch (role) {
    case Qt::DisplayRole:
        // Only the display is folded to one line; tooltip and screen reader get the text as
        // stored.
        return oneLine(cell);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return cell;
    default:
        return {};
    }
}

bool LuckListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole)
        return false;
    // Anything but Qt::Checked, a partial check included, clears the row.
    m_checked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Emitted only for a change made through setData, not for setAllChecked.
    emit rowCheckToggled(index.row());
    return true;
}

Qt::ItemFlags LuckListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == CheckColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant LuckListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return tr(section == CheckColumn ? checkTitle
                                     : dataTitles[int(m_shown.at(section - NameColumn))]);
}
