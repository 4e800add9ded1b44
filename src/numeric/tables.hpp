// The fast paths' tables: each entry the nearest pair of doubles (dd, to
// about 2^-106) to its value. They are computed once, by
// tools/make_tables.cpp in td arithmetic (about 2^-150) from exact table
// points, and kept as hex doubles in tables.inc: no compiler evaluates
// them. The test tables_up_to_date regenerates the file and fails if it
// differs; Tables.AgreeWithMpfr checks every entry against MPFR.
#ifndef ORVANE_TABLES_HPP
#define ORVANE_TABLES_HPP

#include "numeric/table_layout.hpp"

ORVANE_NAMESPACE_BEGIN
namespace table {
#include "numeric/tables.inc"
}  // namespace table
ORVANE_NAMESPACE_END

#endif  // ORVANE_TABLES_HPP
