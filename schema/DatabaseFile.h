// The tables of the database file and the rows a new file comes with.
#pragma once

#include "platform/core/db/Connection.h"

namespace schema {

// Creates the missing tables and adds the missing delivered rows, in one transaction.
// Existing tables and rows are left as they are.
void createOrComplete(db::Connection& connection);

} // namespace schema
