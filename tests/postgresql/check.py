#!/usr/bin/env python3
"""The PostgreSQL extensions on a server of the test's own.

Mirrors the server's installation (pg_config's folders) in a temporary
folder with the extensions' files added, so that nothing is installed
and no root is needed; creates a cluster there with initdb, starts it on
a Unix socket only (as an unprivileged user, nobody, where the test runs
as root, which PostgreSQL refuses), and checks:
  - the regression suite (sql/, expected/) under pg_regress: the errors,
    NULLs, NaN, +-90, arrays of 0, 1 and many, PostGIS points in and out;
  - the bits of every form (the composite, each coordinate alone, an
    array) against the exact values of the fixed table (tests/cases.inc,
    MPFR's) and against the C library on the random sample;
  - a parallel query over 10^6 rows: the workers' sum of the results'
    bits equal to a serial one's;
  - an index on an expression, used by the planner.
The server is stopped and the folder removed whatever happens.
With --installed, the extensions as a package installed them in the
server's own folders, on the fixed table alone.
"""
import argparse
import math
import os
import pwd
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERUSER = "orvane"
PORT = "5432"


def pg_config(program, item):
    return subprocess.run([program, "--" + item], check=True, capture_output=True,
                          text=True).stdout.strip()


def pg_config_program():
    """Debian's server's pg_config, else the first on PATH."""
    debian = "/usr/lib/postgresql/15/bin/pg_config"
    return debian if os.path.exists(debian) else shutil.which("pg_config")


def mirror(source, target, skip=()):
    """target gets a link to each entry of source but those in skip."""
    os.makedirs(target, exist_ok=True)
    for entry in os.listdir(source):
        if entry not in skip:
            os.symlink(os.path.join(source, entry), os.path.join(target, entry))


class Server:
    def __init__(self, args, folder):
        self.folder = folder
        bindir = pg_config(args.pg_config, "bindir")
        pkglibdir = pg_config(args.pg_config, "pkglibdir")
        sharedir = pg_config(args.pg_config, "sharedir")
        self.pg_regress = os.path.join(pkglibdir, "pgxs/src/test/regress/pg_regress")
        self.psql_program = os.path.join(bindir, "psql")
        self.bindir = bindir
        self.root_bin = bindir
        if not args.installed:
            # The server finds its share and lib folders from where its
            # program lies: copies of the programs (links would lead
            # back), links to everything else, and the extensions' files
            # beside.
            root = os.path.join(folder, "root")
            self.root_bin = root + bindir
            os.makedirs(self.root_bin)
            for program in ("postgres", "initdb", "pg_ctl"):
                shutil.copy2(os.path.join(bindir, program), self.root_bin)
            mirror(pkglibdir, root + pkglibdir, skip={"orvane.so"})
            shutil.copy2(args.module, root + pkglibdir)
            mirror(sharedir, root + sharedir, skip={"extension"})
            extension = root + sharedir + "/extension"
            mirror(os.path.join(sharedir, "extension"), extension,
                   skip=set(os.listdir(args.extension)))
            for entry in os.listdir(args.extension):
                shutil.copy2(os.path.join(args.extension, entry), extension)
        self.data = os.path.join(folder, "data")
        self.socket = os.path.join(folder, "socket")
        os.mkdir(self.socket)
        self.user = None
        if os.geteuid() == 0:
            self.user = pwd.getpwnam("nobody")
            for path, dirs, files in os.walk(folder):
                for entry in [path] + [os.path.join(path, f) for f in dirs + files]:
                    os.lchown(entry, self.user.pw_uid, self.user.pw_gid)

    def run_as_server(self, command):
        extra = {}
        if self.user:
            extra = dict(user=self.user.pw_uid, group=self.user.pw_gid, extra_groups=[])
        subprocess.run(command, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, cwd=self.folder, **extra)

    def start(self):
        self.run_as_server([os.path.join(self.root_bin, "initdb"), "-D", self.data, "-U", SUPERUSER,
                            "--auth=trust", "--no-sync", "-E", "UTF8", "--locale=C"])
        options = f"-c listen_addresses='' -k {self.socket} -p {PORT} -c fsync=off"
        self.run_as_server([os.path.join(self.root_bin, "pg_ctl"), "-D", self.data, "-l",
                            os.path.join(self.folder, "server.log"), "-w", "-o", options,
                            "start"])

    def stop(self):
        if os.path.exists(os.path.join(self.data, "postmaster.pid")):
            self.run_as_server([os.path.join(self.root_bin, "pg_ctl"), "-D", self.data, "-m",
                                "immediate", "-w", "stop"])

    def psql(self, sql, database="orvane_test"):
        """The rows of the last statement, fields split on tabs."""
        done = subprocess.run([self.psql_program, "-X", "-q", "-A", "-t", "-F", "\t", "-v",
                               "ON_ERROR_STOP=1", "-h", self.socket, "-p", PORT, "-U",
                               SUPERUSER, "-d", database],
                              input=sql, capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError(f"psql failed: {done.stderr}\n{sql[:2000]}")
        return [line.split("\t") for line in done.stdout.splitlines() if line]


def literal(x):
    if math.isnan(x):
        return "'NaN'::float8"
    if math.isinf(x):
        return "'Infinity'::float8" if x > 0 else "'-Infinity'::float8"
    # (the shortest digits that give the double back, which float8in reads
    # correctly rounded)
    return f"{x!r}::float8"


def bits_of(field):
    """A float8send bytea as psql prints it (\\x and 16 hex digits)."""
    assert field.startswith("\\x") and len(field) == 18, field
    return int(field[2:], 16)


def double_bits(x):
    return struct.unpack(">Q", struct.pack(">d", x))[0]


def same(bits, expected):
    # A NaN is a NaN everywhere, whatever its sign or payload.
    value = struct.unpack(">d", struct.pack(">Q", bits))[0]
    if math.isnan(expected):
        return math.isnan(value)
    return bits == double_bits(expected)


def code_of(code):
    # The library takes every code but 2 and 3 as Krassowsky's (1); the
    # SQL functions refuse them.
    return code if code in (2, 3) else 1


def check_calls(server, calls, what):
    """Every form against the expected values of each call:
    (inverse, a, b, sp, cm, code, first, second)."""
    failures = 0
    for inverse in (0, 1):
        rows = [(i, c) for i, c in enumerate(calls) if c[0] == inverse and abs(c[3]) <= 90
                and math.isfinite(c[4])]
        if not rows:
            continue
        f, one, two = (("orvane_mtinv", "orvane_mtinv_latitude", "orvane_mtinv_longitude")
                       if inverse else ("orvane_mt", "orvane_mt_easting", "orvane_mt_northing"))
        names = ("latitude", "longitude") if inverse else ("easting", "northing")
        values = ",\n".join(f"({i}, {literal(c[1])}, {literal(c[2])}, {literal(c[3])}, "
                            f"{literal(c[4])}, {code_of(c[5])})" for i, c in rows)
        sql = f"""
SELECT v.i, float8send(r.{names[0]}), float8send(r.{names[1]}),
       float8send({one}(v.a, v.b, v.sp, v.cm, v.code)),
       float8send({two}(v.a, v.b, v.sp, v.cm, v.code::text)),
       float8send((x.{names[0]})[1]), float8send((x.{names[1]})[1])
  FROM (VALUES {values}) AS v(i, a, b, sp, cm, code),
       LATERAL {f}(v.a, v.b, v.sp, v.cm, v.code) AS r,
       LATERAL {f}(ARRAY[v.a], ARRAY[v.b], v.sp, v.cm, v.code) AS x
 ORDER BY v.i;
"""
        result = server.psql(sql)
        assert len(result) == len(rows), (len(result), len(rows))
        for (i, c), fields in zip(rows, result):
            assert int(fields[0]) == i
            got = [bits_of(x) for x in fields[1:]]
            expected = [c[6], c[7], c[6], c[7], c[6], c[7]]
            if not all(same(g, e) for g, e in zip(got, expected)):
                failures += 1
                if failures <= 10:
                    print(f"{what} {i}: {c} gave {[hex(g) for g in got]}", file=sys.stderr)
        print(f"postgresql: {len(rows)} {'MTinv' if inverse else 'MT'} calls of {what}, "
              "each in four forms")
    assert failures == 0, f"{failures} calls of {what} differ"


def fixed_table(path):
    calls = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line.startswith("{"):
                continue
            fields = [x.strip() for x in line.strip("{},").split(",")]
            calls.append((int(fields[0]), *(float.fromhex(x) for x in fields[1:5]),
                          int(fields[5]), *(float.fromhex(x) for x in fields[6:8])))
    return calls


def sample_table(print_program):
    def lines(*extra):
        out = subprocess.run([print_program, "sample", *extra], check=True,
                             capture_output=True, text=True).stdout
        return [line.split() for line in out.splitlines()]

    def double(hex_bits):
        return struct.unpack(">d", struct.pack(">Q", int(hex_bits, 16)))[0]

    calls = []
    for inputs, results in zip(lines("inputs"), lines()):
        assert inputs[0] == results[0]
        calls.append((int(inputs[1]), *(double(x) for x in inputs[3:7]), int(inputs[2]),
                      double(results[1]), double(results[2])))
    return calls


def check_arrays(server):
    """The batch loops over one big array (every lane width and the
    scalar rest) give the one-point calls' bits, NULLs where they were."""
    sql = """
SELECT setseed(0.25);
CREATE TEMP TABLE p AS
  SELECT i, CASE WHEN i % 97 = 0 THEN NULL ELSE 180 * random() - 90 END AS lat,
            360 * random() - 180 AS lon
    FROM generate_series(1, 10007) i;
WITH a AS (SELECT array_agg(lat ORDER BY i) AS lat, array_agg(lon ORDER BY i) AS lon FROM p),
     r AS (SELECT m.easting, m.northing FROM a, orvane_mt(a.lat, a.lon, 30, 120, 'wgs84') m),
     b AS (SELECT r.*, v.latitude, v.longitude FROM r, orvane_mtinv(r.easting, r.northing, 30, 120, 'wgs84') v)
SELECT count(*),
       count(*) FILTER (WHERE float8send(b.easting[p.i]) IS NOT DISTINCT FROM float8send((orvane_mt(p.lat, p.lon, 30, 120, 'wgs84')).easting)
                          AND float8send(b.northing[p.i]) IS NOT DISTINCT FROM float8send(orvane_mt_northing(p.lat, p.lon, 30, 120, 'wgs84'))
                          AND float8send(b.latitude[p.i]) IS NOT DISTINCT FROM float8send(orvane_mtinv_latitude(b.easting[p.i], b.northing[p.i], 30, 120, 'wgs84'))
                          AND float8send(b.longitude[p.i]) IS NOT DISTINCT FROM float8send(orvane_mtinv_longitude(b.easting[p.i], b.northing[p.i], 30, 120, 'wgs84'))),
       count(*) FILTER (WHERE p.lat IS NULL AND b.easting[p.i] IS NULL AND b.latitude[p.i] IS NULL)
  FROM p, b;
"""
    rows = server.psql(sql)
    total, same_bits, nulls = (int(x) for x in rows[-1])
    assert total == 10007 and same_bits == total and nulls == 10007 // 97, rows
    print(f"postgresql: arrays of {total} points ({nulls} NULL) both ways, the one-point bits")


def check_parallel(server):
    setup = """
SELECT setseed(0.5);
CREATE TABLE big AS SELECT 170 * random() - 85 AS lat, 360 * random() - 180 AS lon
  FROM generate_series(1, 1000000);
ANALYZE big;
"""
    server.psql(setup)
    # The sum of every result's 64 bits as integers: equal only where
    # every bit is.
    query = """
SELECT sum(('x' || encode(float8send(r.easting), 'hex'))::bit(64)::bigint::numeric)
     + sum(('x' || encode(float8send(r.northing), 'hex'))::bit(64)::bigint::numeric)
  FROM big, LATERAL orvane_mt(big.lat, big.lon, 30, 120, 'wgs84') r;
"""
    serial = server.psql("SET max_parallel_workers_per_gather = 0;" + query)[-1][0]
    workers = """
SET max_parallel_workers_per_gather = 4; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
"""
    plan = server.psql(workers + "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF) " + query)
    launched = [int(line[0].split(":")[1]) for line in plan if "Workers Launched" in line[0]]
    assert launched and launched[0] > 0, plan
    parallel = server.psql(workers + query)[-1][0]
    assert parallel == serial, (parallel, serial)
    print(f"postgresql: 10^6 rows with {launched[0]} workers, the same sum of bits as one process")


def check_index(server):
    expression = "orvane_mt_northing(lat, lon, 30, 120, 'wgs84')"
    server.psql(f"CREATE INDEX big_northing ON big (({expression})); ANALYZE big;")
    query = f"SELECT count(*) FROM big WHERE {expression} BETWEEN 1000000 AND 1001000"
    plan = "\n".join(r[0] for r in server.psql("EXPLAIN (COSTS OFF) " + query))
    assert "big_northing" in plan, plan
    indexed = server.psql(query)[-1][0]
    scanned = server.psql("SET enable_indexscan = off; SET enable_bitmapscan = off;" + query)[-1][0]
    assert indexed == scanned and int(indexed) > 0, (indexed, scanned)
    print(f"postgresql: the index on {expression} is used ({indexed} rows, as a scan finds)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pg-config", required=True)
    parser.add_argument("--cases", required=True)
    parser.add_argument("--installed", action="store_true")
    for option in ("--module", "--extension", "--print"):
        parser.add_argument(option)
    args = parser.parse_args()
    if not args.installed and not (args.module and args.extension and args.print):
        parser.error("--module, --extension and --print, or --installed")
    folder = tempfile.mkdtemp(prefix="orvane-postgresql-")
    server = None
    try:
        os.chmod(folder, 0o755)
        server = Server(args, folder)
        server.start()
        server.psql("CREATE DATABASE orvane_test; CREATE DATABASE orvane_regress;",
                    database="postgres")
        server.psql("CREATE EXTENSION orvane;")
        outputs = os.path.join(folder, "regress")
        done = subprocess.run([server.pg_regress, "--use-existing", "--host", server.socket,
                               "--port", PORT, "--user", SUPERUSER, "--bindir", server.bindir,
                               "--inputdir", HERE, "--outputdir", outputs,
                               "--dbname", "orvane_regress", "orvane", "orvane_postgis"],
                              stdin=subprocess.DEVNULL)
        if done.returncode != 0:
            diffs = os.path.join(outputs, "regression.diffs")
            if os.path.exists(diffs):
                sys.stderr.write(open(diffs).read())
            # (ORVANE_PG_RESULTS: a folder to keep what the suite printed)
            if os.environ.get("ORVANE_PG_RESULTS"):
                shutil.copytree(os.path.join(outputs, "results"), os.environ["ORVANE_PG_RESULTS"],
                                dirs_exist_ok=True)
            raise AssertionError("the regression suite failed")
        check_calls(server, fixed_table(args.cases), "the fixed table")
        if args.installed:
            return
        check_calls(server, sample_table(args.print), "the random sample")
        check_arrays(server)
        check_parallel(server)
        check_index(server)
    finally:
        if server:
            try:
                server.stop()
            except subprocess.CalledProcessError:
                pass
            log = os.path.join(folder, "server.log")
            if sys.exc_info()[0] and os.path.exists(log):
                sys.stderr.write(open(log).read()[-4000:])
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
