// Kelvaro's SQL functions, PostgreSQL's side of each call: read the
// arguments, ask the call site (call_site.h), turn its answer into a Datum.
//
// PostgreSQL reports an error by longjmp, which skips C++ destructors. So
// the C++ work of a call runs inside CallSite's noexcept methods, and what
// outlives them (an error's texts, a lunar date's) lives in the call site,
// which the query's memory context destroys with itself; ereport is called
// only from frames that hold nothing to destroy.
extern "C" {
#include <postgres.h>
// The headers that follow need postgres.h first.
#include <catalog/pg_type.h>
#include <executor/spi.h>
#include <fmgr.h>
#include <funcapi.h>
#include <miscadmin.h>
#include <storage/proc.h>
#include <utils/array.h>
#include <utils/builtins.h>
#include <utils/date.h>
#include <utils/jsonb.h>
#include <utils/memutils.h>
#include <utils/snapmgr.h>
#include <utils/timestamp.h>

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(kelvaro_days);
PG_FUNCTION_INFO_V1(kelvaro_ymd);
PG_FUNCTION_INFO_V1(kelvaro_workdays);
PG_FUNCTION_INFO_V1(kelvaro_statutory_days);
PG_FUNCTION_INFO_V1(kelvaro_rest_days);
PG_FUNCTION_INFO_V1(kelvaro_add_workdays);
PG_FUNCTION_INFO_V1(kelvaro_deadline);
PG_FUNCTION_INFO_V1(kelvaro_day_kind);
PG_FUNCTION_INFO_V1(kelvaro_lunar);
PG_FUNCTION_INFO_V1(kelvaro_solar_term);
PG_FUNCTION_INFO_V1(kelvaro_calendars);
PG_FUNCTION_INFO_V1(kelvaro_load_calendar);
PG_FUNCTION_INFO_V1(kelvaro_load_calendar_json);
}

#include <new>

#include "call_site.h"

namespace kelvaro {
namespace {

// Whether PostgreSQL is asked to end the query (a cancel, a statement
// timeout, the backend's end): the check the call sites' long C++ loops
// ask, and then leave by returning (CallSite's kQueryCanceled).
bool QueryEndAsked() {
  return InterruptPending && (QueryCancelPending || ProcDiePending) &&
         INTERRUPTS_CAN_BE_PROCESSED();
}

[[noreturn]] void Report(const SqlError& error) {
  // A loop that stopped for PostgreSQL: it ends the query its own way, as
  // any of its loops would.
  if (error.sqlstate == kQueryCanceled) CHECK_FOR_INTERRUPTS();
  const char* s = error.sqlstate.data();
  ereport(ERROR, (errcode(MAKE_SQLSTATE(s[0], s[1], s[2], s[3], s[4])),
                  errmsg_internal("%s", error.message.c_str()),
                  error.detail.empty() ? 0 : errdetail_internal("%s", error.detail.c_str()),
                  error.hint.empty() ? 0 : errhint("%s", error.hint.c_str())));
  pg_unreachable();
}

// Returns: the call site of this call: made at its first row, in the memory
// of the query's expression, which destroys it when the query ends.
CallSite& SiteOf(FunctionCallInfo fcinfo) {
  FmgrInfo* const function = fcinfo->flinfo;
  if (function->fn_extra == nullptr) {
    const MemoryContext memory = function->fn_mcxt;
    auto* const destroy = static_cast<MemoryContextCallback*>(
        MemoryContextAlloc(memory, sizeof(MemoryContextCallback)));
    CallSite* const site =
        new (MemoryContextAlloc(memory, sizeof(CallSite))) CallSite(&QueryEndAsked);
    destroy->func = [](void* arg) { static_cast<CallSite*>(arg)->~CallSite(); };
    destroy->arg = site;
    MemoryContextRegisterResetCallback(memory, destroy);
    function->fn_extra = site;
  }
  return *static_cast<CallSite*>(function->fn_extra);
}

// Returns: what this statement sees of the calendar table: its transaction
// and snapshot (TableKey).
TableKey CurrentTableKey() {
  TableKey key;
  key.transaction = MyProc->lxid;
  if (ActiveSnapshotSet()) {
    const Snapshot snapshot = GetActiveSnapshot();
    key.xmin = snapshot->xmin;
    key.xmax = snapshot->xmax;
    key.in_progress = snapshot->xcnt;
    key.command = snapshot->curcid;
  }
  return key;
}

// Reads kelvaro.calendar_day into the call site as seen with `key`.
// Reads the rows of the calendars the call site wants (CallSite::Wanted),
// by the table's primary key, or every row.
[[gnu::noinline]] void LoadCalendars(CallSite& site, const TableKey& key) {
  const MemoryContext caller = CurrentMemoryContext;
  const std::vector<std::string>* const wanted = site.Wanted();
  Datum names = 0;
  if (wanted != nullptr) {
    auto* const texts = static_cast<Datum*>(palloc(sizeof(Datum) * (wanted->size() + 1)));
    for (std::size_t i = 0; i < wanted->size(); ++i) {
      texts[i] = PointerGetDatum(
          cstring_to_text_with_len((*wanted)[i].data(), static_cast<int>((*wanted)[i].size())));
    }
    names = PointerGetDatum(
        construct_array(texts, static_cast<int>(wanted->size()), TEXTOID, -1, false, TYPALIGN_INT));
  }
  if (SPI_connect() != SPI_OK_CONNECT) elog(ERROR, "kelvaro: SPI_connect failed");
  constexpr const char* kAllRows =
      "SELECT calendar, day, off, coalesce(name, '') FROM kelvaro.calendar_day";
  Oid types[] = {TEXTARRAYOID};
  const int status =
      wanted == nullptr ? SPI_execute(kAllRows, true, 0)
                        : SPI_execute_with_args(
                              "SELECT calendar, day, off, coalesce(name, '') FROM "
                              "kelvaro.calendar_day WHERE calendar OPERATOR(pg_catalog.=) ANY ($1)",
                              1, types, &names, nullptr, true, 0);
  if (status != SPI_OK_SELECT) {
    elog(ERROR, "kelvaro: reading kelvaro.calendar_day failed: %s", SPI_result_code_string(status));
  }
  // The rows, their texts copied out of SPI's memory, which SPI_finish frees.
  const uint64 count = SPI_processed;
  const MemoryContext spi = MemoryContextSwitchTo(caller);
  auto* const rows =
      static_cast<CalendarTableRow*>(palloc(sizeof(CalendarTableRow) * (count > 0 ? count : 1)));
  for (uint64 i = 0; i < count; ++i) {
    CHECK_FOR_INTERRUPTS();  // this frame holds nothing to destroy
    const HeapTuple tuple = SPI_tuptable->vals[i];
    const TupleDesc columns = SPI_tuptable->tupdesc;
    bool null = false;
    const char* const calendar = TextDatumGetCString(SPI_getbinval(tuple, columns, 1, &null));
    const DateADT day = DatumGetDateADT(SPI_getbinval(tuple, columns, 2, &null));
    const bool off = DatumGetBool(SPI_getbinval(tuple, columns, 3, &null));
    const char* const name = TextDatumGetCString(SPI_getbinval(tuple, columns, 4, &null));
    new (&rows[i]) CalendarTableRow{calendar, day, off, name};
  }
  MemoryContextSwitchTo(spi);
  SPI_finish();
  const bool loaded = site.Load({rows, count}, key);
  pfree(rows);
  if (!loaded) Report(site.Error());
}

// Reads the rows of the calendars `names` stacks (nothing: every calendar)
// into the call site, unless it holds them as this statement sees them:
// once for a query's call site, never a row; a call reads no other
// calendar's rows, so that they neither slow nor break its count.
void ReadCalendars(CallSite& site, std::optional<std::string_view> names) {
  const TableKey key = CurrentTableKey();
  if (site.Stale(key, names)) [[unlikely]]
    LoadCalendars(site, key);
}

std::string_view TextArgument(FunctionCallInfo fcinfo, int n) {
  const text* const value = PG_GETARG_TEXT_PP(n);
  return {VARDATA_ANY(value), VARSIZE_ANY_EXHDR(value)};
}

// NULL in, NULL out: whether any of `arguments` is NULL.
bool AnyNull(FunctionCallInfo fcinfo, std::initializer_list<int> arguments) {
  for (const int n : arguments) {
    if (PG_ARGISNULL(n)) return true;
  }
  return false;
}

// Where a function's rule arguments are: the calendar, the weekend and,
// where it takes one, unknown (-1: none).
struct RulePositions {
  int calendar;
  int weekend;
  int unknown;
};

// Returns: the rules of this row, read from its arguments; read once for a
// call site whose rule arguments are constants (or parameters), as most
// are. A NULL calendar counts by the weekend alone. Reads the calendar
// table first where a calendar is named (ReadCalendars), which may make
// the rules kept stale.
const Rules& RulesOf(FunctionCallInfo fcinfo, CallSite& site, RulePositions at, Rules& read) {
  const Rules* fixed = site.Fixed();
  // Rules kept for the call site have their calendar's rows already, while
  // the statement is the same: a row's cost is then one comparison.
  if (fixed != nullptr ? fixed->by_calendar && site.Stale(CurrentTableKey())
                       : !PG_ARGISNULL(at.calendar)) {
    ReadCalendars(site, TextArgument(fcinfo, at.calendar));
  }
  if ((fixed = site.Fixed()) != nullptr) return *fixed;
  RuleArguments given;
  if (!PG_ARGISNULL(at.calendar)) given.calendar = TextArgument(fcinfo, at.calendar);
  given.weekend = TextArgument(fcinfo, at.weekend);
  if (at.unknown >= 0) given.unknown = TextArgument(fcinfo, at.unknown);
  if (!site.Read(given, read)) Report(site.Error());
  const auto constant = [&](int n) { return n < 0 || get_fn_expr_arg_stable(fcinfo->flinfo, n); };
  if (constant(at.calendar) && constant(at.weekend) && constant(at.unknown)) site.Fix(read);
  return read;
}

Datum Int32Answer(FunctionCallInfo fcinfo, const CallSite& site, const Counted& counted) {
  if (!counted.ok) Report(site.Error());
  if (counted.null) PG_RETURN_NULL();
  PG_RETURN_INT32(static_cast<int32>(counted.value));
}

// workdays, statutory_days, rest_days (start, end, calendar, both_ends,
// weekend, unknown).
Datum CountSpan(FunctionCallInfo fcinfo, SpanCount count) {
  if (AnyNull(fcinfo, {0, 1, 3, 4, 5})) PG_RETURN_NULL();
  const DateADT start = PG_GETARG_DATEADT(0);
  const DateADT end = PG_GETARG_DATEADT(1);
  const bool both_ends = PG_GETARG_BOOL(3);
  CallSite& site = SiteOf(fcinfo);
  Rules read;
  const Rules& rules = RulesOf(fcinfo, site, {2, 4, 5}, read);
  return Int32Answer(fcinfo, site, site.Count(start, end, both_ends, count, rules));
}

// load_calendar(data, calendar): the year `json`, holiday-cn's JSON, read
// and written into the table.
Datum LoadCalendar(FunctionCallInfo fcinfo, std::string_view json) {
  const std::string_view calendar = TextArgument(fcinfo, 1);
  CallSite& site = SiteOf(fcinfo);
  if (!site.ReadYear(json, calendar)) Report(site.Error());
  const CallSite::LoadedYear& year = site.Loaded();
  // A year that goes against the law still loads.
  for (const std::string& finding : year.findings) {
    ereport(NOTICE, (errmsg_internal("%s", finding.c_str())));
  }

  if (SPI_connect() != SPI_OK_CONNECT) elog(ERROR, "kelvaro: SPI_connect failed");
  // One load of a calendar's year at a time, to the end of its transaction:
  // a second waits, then replaces the first's rows whole, rather than both
  // deleting what was there and each inserting its own.
  Oid lock_types[] = {TEXTOID, INT4OID};
  Datum lock_values[] = {CStringGetTextDatum(year.calendar.c_str()), Int32GetDatum(year.year)};
  if (SPI_execute_with_args("SELECT pg_catalog.pg_advisory_xact_lock(pg_catalog.hashtext("
                            "'kelvaro.calendar_day ' OPERATOR(pg_catalog.||) $1), $2)",
                            2, lock_types, lock_values, nullptr, false, 0) != SPI_OK_SELECT) {
    elog(ERROR, "kelvaro: locking the calendar's year failed");
  }
  // The year replaces the calendar's rows of that year, its New Year
  // holiday in the December before among them.
  Oid remove_types[] = {TEXTOID, DATEOID, DATEOID};
  Datum remove_values[] = {CStringGetTextDatum(year.calendar.c_str()), DateADTGetDatum(year.first),
                           DateADTGetDatum(year.last)};
  // Every operator named by its schema: whatever the caller's search_path,
  // no other role's operator runs here (with the function's own SET
  // search_path, PostgreSQL's guidelines for extensions).
  if (SPI_execute_with_args(
          "DELETE FROM kelvaro.calendar_day WHERE calendar OPERATOR(pg_catalog.=) $1 "
          "AND day OPERATOR(pg_catalog.>=) $2 AND day OPERATOR(pg_catalog.<=) $3",
          3, remove_types, remove_values, nullptr, false, 0) != SPI_OK_DELETE) {
    elog(ERROR, "kelvaro: deleting from kelvaro.calendar_day failed");
  }
  Oid insert_types[] = {TEXTOID, DATEOID, BOOLOID, TEXTOID};
  const SPIPlanPtr insert = SPI_prepare(
      "INSERT INTO kelvaro.calendar_day (calendar, day, off, name) VALUES ($1, $2, $3, $4)", 4,
      insert_types);
  if (insert == nullptr) elog(ERROR, "kelvaro: preparing the insert failed");
  for (const CallSite::LoadedYear::Day& day : year.days) {
    Datum values[] = {remove_values[0], DateADTGetDatum(day.day), BoolGetDatum(day.off),
                      CStringGetTextDatum(day.name.c_str())};
    if (SPI_execute_plan(insert, values, nullptr, false, 0) != SPI_OK_INSERT) {
      elog(ERROR, "kelvaro: inserting into kelvaro.calendar_day failed");
    }
  }
  SPI_finish();
  PG_RETURN_INT32(year.year);
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

Datum kelvaro_days(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  return Int32Answer(fcinfo, site,
                     site.Days(PG_GETARG_DATEADT(0), PG_GETARG_DATEADT(1), PG_GETARG_BOOL(2)));
}

Datum kelvaro_ymd(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  YearsMonthsDays ymd;
  if (!site.Ymd(PG_GETARG_DATEADT(0), PG_GETARG_DATEADT(1), PG_GETARG_BOOL(2), ymd)) {
    Report(site.Error());
  }
  auto* const interval = static_cast<Interval*>(palloc(sizeof(Interval)));
  interval->time = 0;
  interval->day = static_cast<int32>(ymd.days);
  interval->month = static_cast<int32>(ymd.years * 12 + ymd.months);
  PG_RETURN_INTERVAL_P(interval);
}

Datum kelvaro_workdays(PG_FUNCTION_ARGS) { return CountSpan(fcinfo, SpanCount::kWorkdays); }
Datum kelvaro_statutory_days(PG_FUNCTION_ARGS) {
  return CountSpan(fcinfo, SpanCount::kStatutoryDays);
}
Datum kelvaro_rest_days(PG_FUNCTION_ARGS) { return CountSpan(fcinfo, SpanCount::kRestDays); }

// add_workdays(start, n, calendar, weekend, unknown)
Datum kelvaro_add_workdays(PG_FUNCTION_ARGS) {
  if (AnyNull(fcinfo, {0, 1, 3, 4})) PG_RETURN_NULL();
  CallSite& site = SiteOf(fcinfo);
  Rules read;
  const Rules& rules = RulesOf(fcinfo, site, {2, 3, 4}, read);
  const Counted day =
      site.MoveDate(PG_GETARG_DATEADT(0), PG_GETARG_INT32(1), Move::kWorkdays, rules);
  if (!day.ok) Report(site.Error());
  if (day.null) PG_RETURN_NULL();
  PG_RETURN_DATEADT(static_cast<DateADT>(day.value));
}

// deadline(start, n, unit, unknown), by kDeadlineCalendar and the
// ordinary weekend alone.
Datum kelvaro_deadline(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  ReadCalendars(site, kDeadlineCalendar);
  Rules rules;
  if (!site.Read({kDeadlineCalendar, "sat,sun", TextArgument(fcinfo, 3)}, rules)) {
    Report(site.Error());
  }
  const Counted day =
      site.Deadline(PG_GETARG_DATEADT(0), PG_GETARG_INT32(1), TextArgument(fcinfo, 2), rules);
  if (!day.ok) Report(site.Error());
  if (day.null) PG_RETURN_NULL();
  PG_RETURN_DATEADT(static_cast<DateADT>(day.value));
}

// day_kind(day, calendar, weekend)
Datum kelvaro_day_kind(PG_FUNCTION_ARGS) {
  if (AnyNull(fcinfo, {0, 2})) PG_RETURN_NULL();
  CallSite& site = SiteOf(fcinfo);
  Rules read;
  const Rules& rules = RulesOf(fcinfo, site, {1, 2, -1}, read);
  std::optional<DayKind> kind;
  if (!site.Kind(PG_GETARG_DATEADT(0), rules, kind)) Report(site.Error());
  if (!kind) PG_RETURN_NULL();
  const std::string_view name = DayKindName(*kind);
  PG_RETURN_TEXT_P(cstring_to_text_with_len(name.data(), static_cast<int>(name.size())));
}

Datum kelvaro_lunar(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  std::optional<LunarDate> lunar;
  if (!site.Lunar(PG_GETARG_DATEADT(0), lunar)) Report(site.Error());
  if (!lunar) PG_RETURN_NULL();
  TupleDesc columns = nullptr;
  if (get_call_result_type(fcinfo, nullptr, &columns) != TYPEFUNC_COMPOSITE) {
    elog(ERROR, "kelvaro.lunar: not called for kelvaro.lunar_date");
  }
  columns = BlessTupleDesc(columns);
  Datum values[] = {Int32GetDatum(lunar->year), Int32GetDatum(lunar->month),
                    BoolGetDatum(lunar->leap), Int32GetDatum(lunar->day),
                    CStringGetTextDatum(site.Text().c_str())};
  bool nulls[] = {false, false, false, false, false};
  PG_RETURN_DATUM(HeapTupleGetDatum(heap_form_tuple(columns, values, nulls)));
}

Datum kelvaro_solar_term(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  std::optional<int> term;
  if (!site.SolarTerm(PG_GETARG_DATEADT(0), term)) Report(site.Error());
  if (!term) PG_RETURN_NULL();
  const std::string_view name = SolarTermName(*term);
  PG_RETURN_TEXT_P(cstring_to_text_with_len(name.data(), static_cast<int>(name.size())));
}

Datum kelvaro_calendars(PG_FUNCTION_ARGS) {
  CallSite& site = SiteOf(fcinfo);
  ReadCalendars(site, std::nullopt);
  if (!site.List()) Report(site.Error());
  InitMaterializedSRF(fcinfo, 0);
  auto* const result = reinterpret_cast<ReturnSetInfo*>(fcinfo->resultinfo);
  for (const CallSite::ListingRow& row : site.Listing()) {
    Datum values[] = {CStringGetTextDatum(row.name.c_str()), CStringGetTextDatum(row.years.c_str()),
                      CStringGetTextDatum(row.source.c_str())};
    bool nulls[] = {false, false, false};
    tuplestore_putvalues(result->setResult, result->setDesc, values, nulls);
  }
  return static_cast<Datum>(0);
}

// load_calendar(data json, calendar), from 1.1: json, whose text is the
// caller's, duplicate keys and all.
Datum kelvaro_load_calendar_json(PG_FUNCTION_ARGS) {
  return LoadCalendar(fcinfo, TextArgument(fcinfo, 0));
}

// load_calendar(data jsonb, calendar), for a database still at 1.0.
Datum kelvaro_load_calendar(PG_FUNCTION_ARGS) {
  Jsonb* const data = PG_GETARG_JSONB_P(0);
  return LoadCalendar(fcinfo,
                      JsonbToCString(nullptr, &data->root, static_cast<int>(VARSIZE(data))));
}
