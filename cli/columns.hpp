// The header names a coordinate column is known by, as the tools that write
// such files spell them: GIS exports (ogr2ogr's X,Y; ArcGIS's POINT_X,
// POINT_Y), spreadsheets and data portals (Latitude, Long, lat_dd,
// "Latitude (deg)"), Darwin Core's decimalLatitude, German, Spanish and
// Italian names. A name is compared in its normal form: ASCII letters in
// lower case, a trailing unit or qualifier in brackets dropped ("Latitude
// [WGS84]"), and no blanks, '_', '-', '.' or ':'.
#ifndef ORVANE_CLI_COLUMNS_HPP
#define ORVANE_CLI_COLUMNS_HPP

#include <string>
#include <string_view>

namespace cli {

inline std::string normal_name(std::string_view name) {
  const std::size_t bracket = name.find_first_of("([{");
  if (bracket != std::string_view::npos && bracket > 0) name = name.substr(0, bracket);
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.' || c == ':') continue;
    out += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  return out;
}

// [inverse][column]: the forward pair is latitude, longitude (x is the
// longitude, y the latitude); the inverse's is easting, northing.
inline constexpr std::string_view column_names[2][2][64] = {
    {{"lat",
      "latitude",
      "y",
      "ycoord",
      "ycoordinate",
      "coordy",
      "pointy",
      "latdd",
      "latdeg",
      "latdegrees",
      "latdec",
      "latdecimal",
      "latitudedd",
      "latitudedeg",
      "latitudedegrees",
      "latitudedecimal",
      "decimallatitude",
      "declat",
      "declatitude",
      "ddlat",
      "gpslat",
      "gpslatitude",
      "geolat",
      "geolatitude",
      "latwgs84",
      "latitudewgs84",
      "wgs84lat",
      "wgs84latitude",
      "latitud",
      "latitudine",
      "breite",
      "breitengrad"},
     {"lon",
      "lng",
      "long",
      "longitude",
      "x",
      "xcoord",
      "xcoordinate",
      "coordx",
      "pointx",
      "londd",
      "londeg",
      "londegrees",
      "londec",
      "londecimal",
      "longdd",
      "longdeg",
      "longdec",
      "lngdd",
      "lngdeg",
      "longitudedd",
      "longitudedeg",
      "longitudedegrees",
      "longitudedecimal",
      "decimallongitude",
      "declon",
      "declong",
      "declongitude",
      "ddlon",
      "ddlong",
      "gpslon",
      "gpslng",
      "gpslong",
      "gpslongitude",
      "geolon",
      "geolng",
      "geolong",
      "geolongitude",
      "lonwgs84",
      "longwgs84",
      "longitudewgs84",
      "wgs84lon",
      "wgs84long",
      "wgs84longitude",
      "longitud",
      "longitudine",
      "laenge",
      "l\xc3\xa4nge",
      "laengengrad",
      "l\xc3\xa4ngengrad"}},
    {{"easting", "eastings", "east", "x", "e", "xcoord", "xcoordinate", "coordx", "pointx", "xm",
      "eastingm", "rechtswert", "este"},
     {"northing", "northings", "north", "y", "n", "ycoord", "ycoordinate", "coordy", "pointy", "ym",
      "northingm", "hochwert", "norte"}},
};

// Whether `name` is one of column c's names, for the direction.
inline bool known_as(std::string_view name, bool inverse, int c) {
  const std::string n = normal_name(name);
  for (std::string_view known : column_names[inverse][c]) {
    if (known.empty()) break;
    if (n == known) return true;
  }
  return false;
}

}  // namespace cli

#endif
