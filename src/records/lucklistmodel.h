#pragma once

#include "core/records/exporttable.h"
#include "core/records/recordstore.h"
#include "core/records/recordtime.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The records list: a check column ("选择") and the prize name, time, winning message and,
// when a listed record names one, the station that drew it, then, when a listed record was
// drawn for a participant, the participant's code, name and group, and, when a listed record
// was voided, when and why ("作废"); a voided record's row is grey and struck through.
// Rows live in memory, so a hundred thousand records fill the list at once.
class LuckListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { CheckColumn, NameColumn, TimeColumn, MessageColumn, StationColumn, ColumnCount };

    explicit LuckListModel(QObject *parent = nullptr);

    void setRecords(QList<LuckRecord> records);
    void clear() { setRecords({}); }
    const QList<LuckRecord> &records() const { return m_records; }

    // The row's key: "K" followed by the record's id.
    QString key(int row) const;
    bool isChecked(int row) const { return m_checked.at(row); }
    void setAllChecked(bool checked);
    QList<qint64> checkedIds() const;

    // Whether the station column is shown: only when a listed record names a station.
    bool showsStation() const { return m_showsStation; }
    bool showsParticipants() const { return m_showsParticipants; }

    bool showsVoids() const { return m_showsVoids; }

    // The texts of the data columns (from "奖品名称" on), for export.
    QStringList dataHeader() const;
    QString dataCell(int row, int dataColumn) const;
    // The list as the exports write it: without voided records and their column, or with both.
    ExportTable exportTable(bool withVoided) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user changed one row's check box.
    void rowCheckToggled(int row);

private:
    QList<LuckRecord> m_records;
    QList<bool> m_checked;
    bool m_showsStation = false;
    bool m_showsParticipants = false;
    bool m_showsVoids = false;
    // What each data column shows, in order.
    enum class Shown { Name, Time, Message, Station, Code, Person, Group, Void };
    QList<Shown> m_shown;
    RecordTimeText m_timeText;
};
