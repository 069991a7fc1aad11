#include "data/dberror.h"

DbError::DbError(const QString &description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}
