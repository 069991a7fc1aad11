#include "data/dberror.h"

DbError::DbError(const QString &description, Kind kind)
    : std::runtime_error(description.toStdString()), m_description(description), m_kind(kind)
{
}
