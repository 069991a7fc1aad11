/*
 * Serves the participant list as a flat table whose columns and cell texts come from PeopleTable.
 */
#include "settings/peoplemodel.h"

#include "core/people/peopletable.h"

void PeopleModel::setPeople(QList<Participant> people)
{
    // A full reset makes attached views drop their indexes and selection and read every row again.
    beginResetModel();
    m_people = std::move(people);
    endResetModel();
}

int PeopleModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invisible root has rows, so tree views find no children.
    return parent.isValid() ? 0 : int(m_people.size());
}

int PeopleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PeopleTable::ColumnCount;
}

QVariant PeopleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_people.size())
        return {};
    // Screen readers get the same text as the display.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return PeopleTable::cell(m_people.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole &&
        (index.column() == PeopleTable::Entries || index.column() == PeopleTable::Used))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PeopleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return PeopleTable::header().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
