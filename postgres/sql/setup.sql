-- The extension as a user creates it: schema kelvaro, and each function's
-- conduct: date arithmetic IMMUTABLE, whatever reads calendars STABLE, all
-- PARALLEL SAFE but load_calendar, which writes.
CREATE EXTENSION kelvaro;
SELECT e.extversion, n.nspname
FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
WHERE e.extname = 'kelvaro';
SELECT proname, provolatile, proparallel, proisstrict
FROM pg_proc WHERE pronamespace = 'kelvaro'::regnamespace ORDER BY proname;
-- pg_dump keeps the users' calendar rows.
SELECT unnest(extconfig)::regclass FROM pg_extension WHERE extname = 'kelvaro';
