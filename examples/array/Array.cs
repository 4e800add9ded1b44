// The array module from C#: the same four WGS 84 points as array.c, by
// P/Invoke. double[] arguments are passed as pointers to their first
// elements, and the outputs are marked [Out] so that the marshaller
// copies them back (it pins blittable arrays, so nothing is copied).
// On 32-bit Windows the functions are __stdcall, P/Invoke's default;
// elsewhere there is one convention.
using System;
using System.Globalization;
using System.Runtime.InteropServices;

static class OrvaneArray {
    const string Module = "ORVANE_array";  // ORVANE_array.dll, libORVANE_array.so

    [DllImport(Module, CallingConvention = CallingConvention.StdCall)]
    public static extern int MTArray(int count, double[] latitude, double[] longitude,
        [Out] double[] easting, [Out] double[] northing,
        double standardParallel, double centralMeridian, int ellipsoid);

    [DllImport(Module, CallingConvention = CallingConvention.StdCall)]
    public static extern int MTinvArray(int count, double[] easting, double[] northing,
        [Out] double[] latitude, [Out] double[] longitude,
        double standardParallel, double centralMeridian, int ellipsoid);

    const int Wgs84 = 3;

    static int Main() {
        double[] latitude = {31, 0, -45.5, 80};
        double[] longitude = {121, 120, 100.25, 170};
        int n = latitude.Length;
        var easting = new double[n];
        var northing = new double[n];
        if (MTArray(n, latitude, longitude, easting, northing, 30, 120, Wgs84) != 0) return 1;
        var c = CultureInfo.InvariantCulture;
        for (int i = 0; i < n; ++i)
            Console.WriteLine(easting[i].ToString("F4", c) + " " + northing[i].ToString("F4", c));
        var lat = new double[n];
        var lon = new double[n];
        if (MTinvArray(n, easting, northing, lat, lon, 30, 120, Wgs84) != 0) return 1;
        for (int i = 0; i < n; ++i)
            Console.WriteLine(lat[i].ToString("F10", c) + " " + lon[i].ToString("F10", c));
        return 0;
    }
}
