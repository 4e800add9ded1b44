/*
 * The orvane extension's SQL functions (orvane.sql.in declares them): MT
 * and MTinv on one point, as a composite or one coordinate of it, and on
 * arrays of float8, by the batch loops (points.cpp). Every value is the
 * bits of one library call.
 *
 * The projection's settings are checked before anything is converted, as
 * the orvane command checks them: an ellipsoid by name or code, a
 * standard parallel in -90..90, a finite central meridian; anything else
 * is an ERROR (22023), where the library would take an unknown code as
 * Krassowsky 1940 and a parallel of 100 as some other latitude without a
 * word. The coordinates themselves are the library's: NaN gives NaN, +-90
 * and the infinities give what MT and MTinv give.
 */
/* (postgres.h first, as the server's headers need; then the rest) */
/* clang-format off */
#include "postgres.h"
/* clang-format on */

#include <math.h>
#include <string.h>

#include "catalog/pg_type.h"
#include "fmgr.h"
#include "funcapi.h"
#include "miscadmin.h"
#include "nodes/value.h"
#include "parser/parse_func.h"
#include "points.h"
#include "utils/array.h"
#include "utils/builtins.h"
#include "utils/float.h"
#include "utils/lsyscache.h"
#include "utils/syscache.h"

PG_MODULE_MAGIC;

/* What a call's settings are, once checked. */
typedef struct Settings {
  double standard_parallel;
  double central_meridian;
  int32 code;
} Settings;

/* The ellipsoid as the command takes it: a name in any case, or its code
 * as a number (text) or an integer. */
static int32 ellipsoid_code(FunctionCallInfo fcinfo, int arg) {
  const Oid type = get_fn_expr_argtype(fcinfo->flinfo, arg);
  if (type == INT4OID) {
    const int32 code = PG_GETARG_INT32(arg);
    if (code >= 1 && code <= 3) return code;
    ereport(ERROR,
            (errcode(ERRCODE_INVALID_PARAMETER_VALUE), errmsg("unknown ellipsoid code %d", code),
             errhint("The ellipsoids are krassowsky (1), iag1975 (2) and wgs84 (3).")));
  }
  if (type != TEXTOID) elog(ERROR, "orvane: the ellipsoid argument's type is unknown");
  {
    /* (read in place: no copy a call) */
    const text *t = PG_GETARG_TEXT_PP(arg);
    const char *name = VARDATA_ANY(t);
    const int length = VARSIZE_ANY_EXHDR(t);
#define ORVANE_IS(word) (length == (int)strlen(word) && pg_strncasecmp(name, word, length) == 0)
    if (ORVANE_IS("krassowsky") || ORVANE_IS("1")) return 1;
    if (ORVANE_IS("iag1975") || ORVANE_IS("2")) return 2;
    if (ORVANE_IS("wgs84") || ORVANE_IS("3")) return 3;
#undef ORVANE_IS
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("unknown ellipsoid \"%s\"", text_to_cstring(t)),
                    errhint("The ellipsoids are krassowsky (1), iag1975 (2) and wgs84 (3).")));
  }
  return 0; /* (not reached) */
}

/* Arguments first, first + 1 and first + 2: the standard parallel, the
 * central meridian and the ellipsoid. */
static Settings settings_at(FunctionCallInfo fcinfo, int first) {
  Settings s;
  s.standard_parallel = PG_GETARG_FLOAT8(first);
  s.central_meridian = PG_GETARG_FLOAT8(first + 1);
  /* (written so that NaN fails) */
  if (!(fabs(s.standard_parallel) <= 90))
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("standard parallel %s is outside -90 to 90 degrees",
                           float8out_internal(s.standard_parallel))));
  if (!isfinite(s.central_meridian))
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("central meridian %s is not a finite number of degrees",
                           float8out_internal(s.central_meridian))));
  s.code = ellipsoid_code(fcinfo, first + 2);
  return s;
}

/* Those of every function on coordinates: after the two coordinates. */
static Settings settings_of(FunctionCallInfo fcinfo) { return settings_at(fcinfo, 2); }

typedef void (*Points)(long, const double *, const double *, double, double, int32_t, double *,
                       double *);

static void one_point(FunctionCallInfo fcinfo, Points points, double out[2]) {
  const double a = PG_GETARG_FLOAT8(0), b = PG_GETARG_FLOAT8(1);
  const Settings s = settings_of(fcinfo);
  points(1, &a, &b, s.standard_parallel, s.central_meridian, s.code, &out[0], &out[1]);
}

/* The composite (two float8 columns), its descriptor kept for the calls
 * of one expression. */
static Datum pair(FunctionCallInfo fcinfo, const Datum values[2]) {
  bool nulls[2] = {false, false};
  TupleDesc desc = (TupleDesc)fcinfo->flinfo->fn_extra;
  if (desc == NULL) {
    MemoryContext old = MemoryContextSwitchTo(fcinfo->flinfo->fn_mcxt);
    if (get_call_result_type(fcinfo, NULL, &desc) != TYPEFUNC_COMPOSITE)
      elog(ERROR, "orvane: a composite result was expected");
    desc = BlessTupleDesc(CreateTupleDescCopy(desc));
    MemoryContextSwitchTo(old);
    fcinfo->flinfo->fn_extra = desc;
  }
  return HeapTupleGetDatum(heap_form_tuple(desc, (Datum *)values, nulls));
}

static Datum point_pair(FunctionCallInfo fcinfo, Points points) {
  double out[2];
  Datum values[2];
  one_point(fcinfo, points, out);
  values[0] = Float8GetDatum(out[0]);
  values[1] = Float8GetDatum(out[1]);
  return pair(fcinfo, values);
}

PG_FUNCTION_INFO_V1(orvane_sql_mt);
Datum orvane_sql_mt(PG_FUNCTION_ARGS) { return point_pair(fcinfo, orvane_points_mt); }

PG_FUNCTION_INFO_V1(orvane_sql_mtinv);
Datum orvane_sql_mtinv(PG_FUNCTION_ARGS) { return point_pair(fcinfo, orvane_points_mtinv); }

#define ORVANE_ONE(name, points, index) \
  PG_FUNCTION_INFO_V1(name);            \
  Datum name(PG_FUNCTION_ARGS) {        \
    double out[2];                      \
    one_point(fcinfo, points, out);     \
    PG_RETURN_FLOAT8(out[index]);       \
  }
ORVANE_ONE(orvane_sql_mt_easting, orvane_points_mt, 0)
ORVANE_ONE(orvane_sql_mt_northing, orvane_points_mt, 1)
ORVANE_ONE(orvane_sql_mtinv_latitude, orvane_points_mtinv, 0)
ORVANE_ONE(orvane_sql_mtinv_longitude, orvane_points_mtinv, 1)

/* A float8 array shaped as another, with room for `values` elements and,
 * where `valid` is given, its bitmap of elements that are not NULL. */
static ArrayType *shaped_like(const ArrayType *model, int items, int values, const bits8 *valid) {
  const int ndim = ARR_NDIM(model);
  const Size overhead = valid ? ARR_OVERHEAD_WITHNULLS(ndim, items) : ARR_OVERHEAD_NONULLS(ndim);
  const Size bytes = overhead + (Size)values * sizeof(double);
  ArrayType *r = (ArrayType *)palloc0(bytes);
  SET_VARSIZE(r, bytes);
  r->ndim = ndim;
  r->dataoffset = valid ? (int32)overhead : 0;
  r->elemtype = FLOAT8OID;
  memcpy(ARR_DIMS(r), ARR_DIMS(model), ndim * sizeof(int));
  memcpy(ARR_LBOUND(r), ARR_LBOUND(model), ndim * sizeof(int));
  /* (where ARR_NULLBITMAP finds it, once dataoffset says it is there) */
  if (valid) memcpy((char *)ARR_LBOUND(r) + ndim * sizeof(int), valid, (items + 7) / 8);
  return r;
}

static bool present(const bits8 *bitmap, int i) {
  return bitmap == NULL || (bitmap[i / 8] & (1 << (i % 8))) != 0;
}

/* The arrays' points a block at a time, so that a cancel is seen. */
static void run_blocks(Points points, long n, const double *a, const double *b, const Settings *s,
                       double *first, double *second) {
  const long block = 1L << 16;
  long i;
  for (i = 0; i < n; i += block) {
    const long m = n - i < block ? n - i : block;
    CHECK_FOR_INTERRUPTS();
    points(m, a + i, b + i, s->standard_parallel, s->central_meridian, s->code, first + i,
           second + i);
  }
}

/* Two arrays of one shape in, two of that shape out; an element NULL in
 * either input is NULL in both outputs. */
static Datum arrays(FunctionCallInfo fcinfo, Points points) {
  ArrayType *a = PG_GETARG_ARRAYTYPE_P(0), *b = PG_GETARG_ARRAYTYPE_P(1);
  const Settings s = settings_of(fcinfo);
  const int ndim = ARR_NDIM(a);
  int items, values = 0, i;
  const double *in_a, *in_b;
  bits8 *valid = NULL;
  ArrayType *first, *second;
  Datum out[2];
  if (ndim != ARR_NDIM(b) || memcmp(ARR_DIMS(a), ARR_DIMS(b), ndim * sizeof(int)) != 0 ||
      memcmp(ARR_LBOUND(a), ARR_LBOUND(b), ndim * sizeof(int)) != 0)
    ereport(ERROR, (errcode(ERRCODE_ARRAY_SUBSCRIPT_ERROR),
                    errmsg("the two coordinate arrays have different dimensions")));
  items = ArrayGetNItems(ndim, ARR_DIMS(a));
  in_a = (const double *)ARR_DATA_PTR(a);
  in_b = (const double *)ARR_DATA_PTR(b);
  if (!ARR_HASNULL(a) && !ARR_HASNULL(b)) {
    values = items;
  } else {
    /* The pairs without a NULL, gathered; the bitmap of where they go. */
    const bits8 *null_a = ARR_NULLBITMAP(a), *null_b = ARR_NULLBITMAP(b);
    double *gathered_a = (double *)palloc((Size)items * sizeof(double) + 1);
    double *gathered_b = (double *)palloc((Size)items * sizeof(double) + 1);
    int ia = 0, ib = 0;
    valid = (bits8 *)palloc0((items + 7) / 8 + 1);
    for (i = 0; i < items; ++i) {
      const bool has_a = present(null_a, i), has_b = present(null_b, i);
      if (has_a && has_b) {
        gathered_a[values] = in_a[ia];
        gathered_b[values] = in_b[ib];
        valid[i / 8] |= (bits8)(1 << (i % 8));
        ++values;
      }
      ia += has_a;
      ib += has_b;
    }
    in_a = gathered_a;
    in_b = gathered_b;
  }
  first = shaped_like(a, items, values, valid);
  second = shaped_like(a, items, values, valid);
  run_blocks(points, values, in_a, in_b, &s, (double *)ARR_DATA_PTR(first),
             (double *)ARR_DATA_PTR(second));
  out[0] = PointerGetDatum(first);
  out[1] = PointerGetDatum(second);
  return pair(fcinfo, out);
}

PG_FUNCTION_INFO_V1(orvane_sql_mt_arrays);
Datum orvane_sql_mt_arrays(PG_FUNCTION_ARGS) { return arrays(fcinfo, orvane_points_mt); }

PG_FUNCTION_INFO_V1(orvane_sql_mtinv_arrays);
Datum orvane_sql_mtinv_arrays(PG_FUNCTION_ARGS) { return arrays(fcinfo, orvane_points_mtinv); }

/*
 * PostGIS points (orvane_postgis.sql.in declares these as orvane_mt and
 * orvane_mtinv on geometry): a point's coordinates through PostGIS's own
 * functions, looked up once in the schema of the geometry type, so that
 * nothing here depends on how PostGIS stores a geometry. Only a non-empty
 * point of the right kind of SRID is done here; everything else (a
 * multipoint, an empty point, another kind, an SRID to refuse) goes to
 * the extension's general function, _orvane_points, which converts it or
 * says why not.
 */
typedef struct Geometry {
  FmgrInfo kind, srid, zm, x, y, z, m, point, point_z, point_m, point_zm;
  FmgrInfo geographic, general;
  int32 last_srid; /* the SRID last looked up, and whether it was geographic */
  bool last_geographic, have_last;
} Geometry;

static void look_up(FmgrInfo *f, const char *schema, const char *name, int nargs, const Oid *types,
                    MemoryContext context) {
  List *qualified = list_make2(makeString(pstrdup(schema)), makeString(pstrdup(name)));
  fmgr_info_cxt(LookupFuncName(qualified, nargs, types, false), f, context);
}

static Geometry *geometry_functions(FunctionCallInfo fcinfo) {
  Geometry *g = (Geometry *)fcinfo->flinfo->fn_extra;
  if (g == NULL) {
    MemoryContext context = fcinfo->flinfo->fn_mcxt;
    const Oid geometry = get_fn_expr_argtype(fcinfo->flinfo, 0);
    HeapTuple type = SearchSysCache1(TYPEOID, ObjectIdGetDatum(geometry));
    const char *postgis, *ours = get_namespace_name(get_func_namespace(fcinfo->flinfo->fn_oid));
    const Oid one[1] = {geometry}, srid[1] = {INT4OID};
    /* (PostGIS 3.2's ST_Point and its kin: the point with its SRID at once) */
    const Oid d2[3] = {FLOAT8OID, FLOAT8OID, INT4OID};
    const Oid d3[4] = {FLOAT8OID, FLOAT8OID, FLOAT8OID, INT4OID};
    const Oid d4[5] = {FLOAT8OID, FLOAT8OID, FLOAT8OID, FLOAT8OID, INT4OID};
    const Oid general[6] = {geometry, BOOLOID, FLOAT8OID, FLOAT8OID, TEXTOID, INT4OID};
    if (!HeapTupleIsValid(type)) elog(ERROR, "orvane: no type %u", geometry);
    postgis = get_namespace_name(((Form_pg_type)GETSTRUCT(type))->typnamespace);
    ReleaseSysCache(type);
    g = (Geometry *)MemoryContextAllocZero(context, sizeof(Geometry));
    look_up(&g->kind, postgis, "st_geometrytype", 1, one, context);
    look_up(&g->srid, postgis, "st_srid", 1, one, context);
    look_up(&g->zm, postgis, "st_zmflag", 1, one, context);
    look_up(&g->x, postgis, "st_x", 1, one, context);
    look_up(&g->y, postgis, "st_y", 1, one, context);
    look_up(&g->z, postgis, "st_z", 1, one, context);
    look_up(&g->m, postgis, "st_m", 1, one, context);
    look_up(&g->point, postgis, "st_point", 3, d2, context);
    look_up(&g->point_z, postgis, "st_pointz", 4, d3, context);
    look_up(&g->point_m, postgis, "st_pointm", 4, d3, context);
    look_up(&g->point_zm, postgis, "st_pointzm", 5, d4, context);
    look_up(&g->geographic, ours, "_orvane_geographic", 1, srid, context);
    look_up(&g->general, ours, "_orvane_points", 6, general, context);
    fcinfo->flinfo->fn_extra = g;
  }
  return g;
}

static bool is_geographic(Geometry *g, int32 srid) {
  if (srid == 4326) return true;
  if (!g->have_last || g->last_srid != srid) {
    g->last_geographic = DatumGetBool(FunctionCall1(&g->geographic, Int32GetDatum(srid)));
    g->last_srid = srid;
    g->have_last = true;
  }
  return g->last_geographic;
}

/* f(geom) for a function that may return NULL (ST_X of an empty point). */
static Datum nullable(FmgrInfo *f, Datum geom, bool *isnull) {
  LOCAL_FCINFO(call, 1);
  Datum result;
  InitFunctionCallInfoData(*call, f, 1, InvalidOid, NULL, NULL);
  call->args[0].value = geom;
  call->args[0].isnull = false;
  result = FunctionCallInvoke(call);
  *isnull = call->isnull;
  return result;
}

/* Arguments: the geometry, the standard parallel, the central meridian,
 * the ellipsoid, the result's SRID. */
static Datum geometry_point(FunctionCallInfo fcinfo, bool inverse) {
  Geometry *g = geometry_functions(fcinfo);
  const Datum geom = PG_GETARG_DATUM(0);
  const Settings s = settings_at(fcinfo, 1);
  const Datum kind = FunctionCall1(&g->kind, geom);
  const text *k = DatumGetTextPP(kind);
  double a, b, out[2], x = 0, y = 0;
  bool empty = true;
  Datum srid;
  int16 zm;
  /* (an empty point's X is NULL) */
  if (VARSIZE_ANY_EXHDR(k) == 8 && memcmp(VARDATA_ANY(k), "ST_Point", 8) == 0) {
    x = DatumGetFloat8(nullable(&g->x, geom, &empty));
  }
  if (empty || is_geographic(g, DatumGetInt32(FunctionCall1(&g->srid, geom))) == inverse) {
    char code[2] = {(char)('0' + s.code), 0};
    return FunctionCall6(&g->general, geom, BoolGetDatum(inverse),
                         Float8GetDatum(s.standard_parallel), Float8GetDatum(s.central_meridian),
                         CStringGetTextDatum(code), PG_GETARG_DATUM(4));
  }
  /* X is the longitude or the easting, Y the latitude or the northing. */
  y = DatumGetFloat8(FunctionCall1(&g->y, geom));
  a = inverse ? x : y;
  b = inverse ? y : x;
  (inverse ? orvane_points_mtinv : orvane_points_mt)(1, &a, &b, s.standard_parallel,
                                                     s.central_meridian, s.code, &out[0], &out[1]);
  x = inverse ? out[1] : out[0];
  y = inverse ? out[0] : out[1];
  zm = DatumGetInt16(FunctionCall1(&g->zm, geom));
  srid = PG_GETARG_DATUM(4);
  switch (zm) {
    case 0:
      return FunctionCall3(&g->point, Float8GetDatum(x), Float8GetDatum(y), srid);
    case 1:
      return FunctionCall4(&g->point_m, Float8GetDatum(x), Float8GetDatum(y),
                           FunctionCall1(&g->m, geom), srid);
    case 2:
      return FunctionCall4(&g->point_z, Float8GetDatum(x), Float8GetDatum(y),
                           FunctionCall1(&g->z, geom), srid);
    default:
      return FunctionCall5(&g->point_zm, Float8GetDatum(x), Float8GetDatum(y),
                           FunctionCall1(&g->z, geom), FunctionCall1(&g->m, geom), srid);
  }
}

PG_FUNCTION_INFO_V1(orvane_sql_mt_geometry);
Datum orvane_sql_mt_geometry(PG_FUNCTION_ARGS) { return geometry_point(fcinfo, false); }

PG_FUNCTION_INFO_V1(orvane_sql_mtinv_geometry);
Datum orvane_sql_mtinv_geometry(PG_FUNCTION_ARGS) { return geometry_point(fcinfo, true); }
