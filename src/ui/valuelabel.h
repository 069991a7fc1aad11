#pragma once

#include <QLabel>

// A label that shows a value, such as a count. Screen readers hear its name and the value it
// shows now, and hear of each change.
class ValueLabel : public QLabel
{
    Q_OBJECT

public:
    ValueLabel(const QString &accessibleName, QWidget *parent);

    void setValue(const QString &value);
    QString value() const { return text(); }
};
