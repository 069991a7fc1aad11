/*
 * Declares a table model that owns a list of participants, which setPeople replaces whole and
 * people() and at() read, with one row per participant and PeopleTable's columns.
 */
#pragma once

#include "core/people/participant.h"

#include <QAbstractTableModel>
#include <QList>

// The participant list shown in "参与者名单", with the columns of PeopleTable.
class PeopleModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPeople(QList<Participant> people);
    const QList<Participant> &people() const { return m_people; }
    // Row must lie in [0, rowCount()).
    const Participant &at(int row) const { return m_people.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Participant> m_people;
};
