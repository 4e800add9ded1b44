/* Calls where a fast path's value rounds to another double than the
   correctly rounded one: its rounding test must fail and the accurate path
   decide. Each row names the quantity and how far the fast value's
   rounding is (units in the last place of the output, as a build that
   took the fast value regardless gives it). Found by search; make_cases
   writes them into cases.inc with their exact results, so that every
   build and platform checks them. */
#ifndef ORVANE_TESTS_HARD_CASES_H
#define ORVANE_TESTS_HARD_CASES_H

#include <stdint.h>

struct HardCase {
  int inverse;
  double a, b, sp, cm;
  int32_t code;
};

// clang-format off
static const struct HardCase hard_cases[] = {
    /* MTinv: t = exp(q); the latitude 116 ulps off with t's fast value */
    {1, 1000, 37820.42798657992, 0, 0, 3},
    /* MTinv: a later pass's phi; the latitude 8 ulps off */
    {1, 1000, 647850.3235404525, 0, 0, 3},
    /* Found by tools/search_hard_cases.cpp on the accuracy test's mix of
       points, seeds 1-14, 4e7 calls each way each: the copies an x86-64
       processor with AVX-512 loads (x86-64-v3 MT, x86-64-v4 MTinv). The
       comment gives each output's distance in ulps. */
/* MTinv: 0 and 1 ulps */
    {1, 0x1.2f7925388bc81p+23, -0x1.3dbae8403300cp+23, 0x1.8782ff99410ep+2, 0x1.69e54fb7104b4p+6, 2},
    /* MT: 1 and 1 ulps */
    {0, -0x1.7de76140bfec7p-11, -0x1.5ec11c1375cc7p+6, -0x1.03319270e4086p+5, -0x1.858dae835705p+3, 3},
/* MT: 0 and 1 ulps */
    {0, -0x1.6443282afb5a1p+6, -0x1.075e93634bbacp+7, -0x1.2113a9fef0edap+6, -0x1.52becc7a5a453p+7, 4},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.2edc5a9012a2p+24, -0x1.6163e038caf1cp+20, 0x0p+0, 0x1.1e4d5fb28e32cp+7, 2},
    /* MTinv: 3 and 0 ulps */
    {1, 0x1.9f70b77941835p+17, 0x1.2f84a74e55efp+18, -0x1.517c60909e6fap+6, -0x1.b9e1d71d0c72p+3, 3},
    /* MT: 1 and 1 ulps */
    {0, 0x1.c110dca71da4cp-12, -0x1.566e74aaf9ac7p+7, 0x1.7734e09bb25ap+3, -0x1.278069a430ff5p+7, 4},
    /* MT: 1 and 0 ulps */
    {0, -0x1.592649aab0b39p+6, -0x1.869b2a49a68b1p+7, 0x1.1488d0ca73c68p+4, -0x1.d327f3cfbf32cp+6, 3},
/* MT: 1 and 1 ulps */
    {0, -0x1.62ecdf9e235eep+6, -0x1.481642cdb2489p+6, -0x1.fc3d940564d78p+3, 0x1.8cda456b1ca7p+3, 3},
    /* MT: 1 and 2 ulps */
    {0, -0x1.34d448c71293fp+6, 0x1.a5cd72a141499p+7, -0x1.59ddd2a3c612cp+4, 0x1.1f5c041a388bp+7, 3},
    /* MTinv: 0 and 2 ulps */
    {1, 0x1.2e3b0b8a3de92p+23, 0x1.39ccbd5b32d73p+23, 0x1.f3fb6a114f4p-2, -0x1.22b1d0b0cc352p+7, 2},
    /* MT: 1 and 2 ulps */
    {0, 0x1.a94ca90076bf4p+5, -0x1.503221a74994cp+8, -0x1.3b8563962bd78p+3, -0x1.3bb7ada1037f9p+7, 2},
    /* MT: 1 and 1 ulps */
    {0, 0x1.c047f9076e25p+2, 0x1.b03de31436544p+5, -0x1.4d853e2925ac3p+6, 0x1.0992289c40114p+6, 2},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.36e41aba6c7aap+17, 0x1.5ed1c894c8061p+16, -0x1.4d853e2925ac3p+6, 0x1.0992289c40114p+6, 2},
/* MT: 1 and 1 ulps */
    {0, -0x1.63d8664842e78p+6, -0x1.a75bb954bdd7ep+6, -0x1.4059f6c71362fp+6, 0x1.38e89abcf9fecp+5, 2},
    /* MTinv: 0 and 2 ulps */
    {1, -0x1.542c7cac34aa6p+21, -0x1.3bc2c27f413dap+22, -0x1.4059f6c71362fp+6, 0x1.38e89abcf9fecp+5, 2},
    /* MTinv: 56 and 0 ulps */
    {1, -0x1.36ec6ed9e6325p+21, -0x1.188c7d65d054ep+17, -0x1.13f83cac98d42p+5, -0x1.805543ff6c988p+5, 0},
/* MT: 1 and 2 ulps */
    {0, -0x1.7be2a5aa086bep-11, 0x1.b39999bfa576p+7, -0x1.42130844ffa28p+6, 0x1.4d2c47f2f7984p+6, 2},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.2e1283f430b8fp+21, -0x1.a7b69a4878883p+3, -0x1.42130844ffa28p+6, 0x1.4d2c47f2f7984p+6, 2},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.f42b698beada2p+18, 0x1.b2a674c97303cp+22, 0x1.2dc60b1642b2p+1, -0x1.f3adeb6ac7bd6p+6, 4},
    /* MT: 1 and 1 ulps */
    {0, 0x1.d05c6bce221d2p-11, -0x1.09a4942ce4104p+6, 0x1.012ea08bcb784p+4, -0x1.29dfd4133f9a2p+7, 1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.0d78de2a21645p+23, 0x1.7887c3a10e0ddp+6, 0x1.012ea08bcb784p+4, -0x1.29dfd4133f9a2p+7, 1},
/* MTinv: 1 and 0 ulps */
    {1, 0x1.4f66ada17c201p+22, -0x1.1a8dfbf56deacp+24, 0x1.2812bef920234p+5, 0x1.73e9f0b99c2a4p+6, 2},
    /* MT: 1 and 1 ulps */
    {0, -0x1.67a10a83bf84ep+6, -0x1.4c424bac4ae8cp+7, 0x1.4897343330a1p+4, -0x1.278da1bd13a8dp+6, 0},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.25928be6d2d87p+23, -0x1.44416022681acp+25, 0x1.4897343330a1p+4, -0x1.278da1bd13a8dp+6, 0},
    /* MT: 1 and 1 ulps */
    {0, -0x1.766f1f986ea1p+4, 0x1.883863b62f738p+5, 0x1.72edadbc30584p+4, -0x1.28ddc377ea834p+6, 3},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.06942ec365614p+21, 0x1.973b4ee2fb54fp+19, -0x1.4c3b7860563f3p+6, 0x1.1d1bb9ef552bp+5, -1},
/* MTinv: 1 and 0 ulps */
    {1, -0x1.373919562dfe6p+23, -0x1.dd2ec26c4841fp+23, 0x1.913cc4e59e478p+5, 0x1.4116d229aea4p+6, 1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.f27e246c03cb4p+23, -0x1.5226bb64983afp+23, 0x1.991ea59bdbd58p+3, 0x1.51aaae14da61cp+6, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.7fda5f42becf2p+5, -0x1.0975c8bea6aa4p+5, 0x1.a748a973d10dp+2, -0x1.cfb7740a609e8p+5, 2},
    /* MT: 2 and 1 ulps */
    {0, 0x1.5d15c45cdf42p+6, -0x1.e98d0d6f8b65bp+7, -0x1.204b035bcd708p+3, -0x1.ccb64e4516024p+6, -1},
    /* MTinv: 1 and 1 ulps */
    {1, -0x1.b2e1588a16091p+23, 0x1.66a1e6c2195acp+24, -0x1.204b035bcd708p+3, -0x1.ccb64e4516024p+6, -1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.3b1ca096cff24p+23, -0x1.31ca779b85783p+6, 0x1.f116f5f9fc0fcp+4, 0x1.76fa6cc7a824p+4, 3},
/* MT: 1 and 0 ulps */
    {0, 0x1.00a9cc191f8aep+6, 0x1.5a6f480ddccdep+6, 0x1.a563654723ccp+3, 0x1.ceac180255c1cp+6, 4},
/* MTinv: 1 and 0 ulps */
    {1, -0x1.3b79415e503cap+21, -0x1.bbe6f7415699cp+22, -0x1.f0ac166fe3b6ep+4, 0x1.3653ce151b38p+1, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.01aa8c40b6e7bp-11, 0x1.5b24dcf08e045p+7, -0x1.414d41c4e0e9p+4, 0x1.0a9b51a418e94p+7, 4},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.43d3562eee82dp+20, 0x1.6c272ac520074p+22, 0x1.350dcb71099b8p+5, -0x1.20291fde00959p+7, 2},
/* MT: 1 and 1 ulps */
    {0, 0x1.00ac784d356bep+6, -0x1.2560b6a0927bp+3, 0x1.4d81d1f36d868p+6, 0x1.34eefc553e4dap+7, 3},
    /* MTinv: 1 and 14 ulps */
    {1, -0x1.015229ed84027p+21, 0x1.08477f9afd22dp+20, 0x1.4d81d1f36d868p+6, 0x1.34eefc553e4dap+7, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.617faf1de2758p+5, -0x1.f08d24afd05cp+6, -0x1.651d68b27908ep+4, -0x1.a4bd36dcbd26p+2, 3},
/* MT: 1 and 1 ulps */
    {0, 0x1.5d2c1cdb0d3e4p+6, -0x1.a306287f41e91p+6, 0x1.eb14bc6ad037p+3, -0x1.ec88a566d44c6p+5, 3},
    /* MT: 0 and 1 ulps */
    {0, -0x1.5f4b7bb5da9adp+6, 0x1.90103bdc5bc91p+7, -0x1.bd2ebcde10dbep+5, 0x1.99161b2a2d2c4p+5, 0},
    /* MT: 1 and 1 ulps */
    {0, 0x1.8250593bdfep-3, 0x1.36369478a077dp+7, -0x1.b376645306f9p+3, 0x1.596d1ecf4afa4p+7, 4},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.ee7ab1f2fe8a8p+18, 0x1.5f7eb7398c8c7p+3, -0x1.e970f9568a37ep+5, 0x1.8bbd664d8203cp+5, 3},
/* MT: 1 and 2 ulps */
    {0, 0x1.568096eac3b64p+4, 0x1.466c91cec7f3ep+6, 0x1.fe988fa4f15f4p+4, -0x1.a26eb68aac65p+3, 1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.114c910a9813p+23, 0x1.f7001962ec9b5p+20, 0x1.fe988fa4f15f4p+4, -0x1.a26eb68aac65p+3, 1},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.b54a0becffa1cp+23, -0x1.134f2b185c82p+23, -0x1.d5219e9937138p+4, -0x1.fa1d68c546a39p+6, 1},
    /* MTinv: 0 and 2 ulps */
    {1, 0x1.e0288b95964abp+23, 0x1.a69d4e337a375p+5, 0x1.1548aabedfa5cp+5, -0x1.ac097d7836a0cp+6, 2},
/* MTinv: 0 and 1 ulps */
    {1, -0x1.5ca258b5bbb88p+21, -0x1.075c9c0020528p+4, 0x1.ef5fe5ff570cp+0, 0x1.e4acf844e1f7cp+6, 3},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.1b1b9989d5342p+24, -0x1.a905195578bbcp+22, 0x1.c98a8631a2198p+3, 0x1.9cee73adc619p+6, 1},
    /* MT: 1 and 1 ulps */
    {0, -0x1.61f1387512afap+6, -0x1.04bc495b8431bp+7, -0x1.8de705cc6a08p+1, 0x1.129808ef8df6p+2, 2},
    /* MT: 1 and 0 ulps */
    {0, -0x1.673ace8d1bf1p+6, 0x1.c0a3ec1414e4p+3, 0x1.ad191c84d83p-1, -0x1.1a27e36e1d984p+7, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.0fc91203400bep-11, -0x1.a5363478967ccp+4, 0x1.b5bc9d35d8d48p+3, 0x1.ed4e9a10ac898p+5, 2},
/* MT: 0 and 1 ulps */
    {0, 0x1.67d1c6ee9b866p-11, 0x1.350aebeee3e59p+6, 0x1.39dcf77599864p+4, -0x1.58605bcb8db83p+6, -1},
    /* MTinv: 0 and 2 ulps */
    {1, 0x1.0579285c09b1cp+24, 0x1.1e0b65251a71dp+6, 0x1.39dcf77599864p+4, -0x1.58605bcb8db83p+6, -1},
    /* MT: 1 and 1 ulps */
    {0, -0x1.5eb25bff61874p+6, 0x1.d5123cc14fdb4p+6, -0x1.d9348ec5c265p+2, 0x1.c250cc72968dp+4, 2},
    /* MT: 1 and 1 ulps */
    {0, -0x1.9301ec8fe9f83p+5, -0x1.207b90df4f9e8p+5, -0x1.40be87d400a28p+3, -0x1.0158c34c89b08p+6, 3},
    /* The same search on the baseline copy (no FMA), seeds 101-114. */
/* MTinv: 1 and 0 ulps */
    {1, 0x1.1781090ad56bap+18, -0x1.eb52b26c2c69p+18, -0x1.1c6bfb8282b48p+6, -0x1.46bee960cf0b2p+7, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.55eeaf0e9054p-11, 0x1.d06a23d1bf2fap+6, -0x1.7d3a5097154fp+4, 0x1.6be7e1aac012p+2, -1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.575583917712ap+23, -0x1.0805e474ff098p+6, -0x1.7d3a5097154fp+4, 0x1.6be7e1aac012p+2, -1},
/* MT: 1 and 1 ulps */
    {0, 0x1.d47572b84585cp-11, -0x1.7e48afbf1f8c4p+5, 0x1.30274b1adccf4p+5, 0x1.ed1a5b11a3c64p+6, -1},
    /* MTinv: 0 and 5 ulps */
    {1, -0x1.ca68123161b94p+23, 0x1.37bdb832c2244p+6, 0x1.30274b1adccf4p+5, 0x1.ed1a5b11a3c64p+6, -1},
/* MTinv: 1 and 0 ulps */
    {1, -0x1.53d5e431cbef6p+23, 0x1.5a24807949688p+23, 0x1.d087457fc6908p+4, -0x1.24714884f239p+3, 1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.4935aa3c2e7b4p+22, 0x1.04280ccccd43bp+21, -0x1.26ee51b77e8b8p+6, -0x1.8d0ab62b2fa9ep+6, 1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.af4d717593759p+23, 0x1.203d2a604e5a8p+23, -0x1.0c55790fa055p+4, 0x1.993584cbb04e8p+6, 4},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.78e3137eb5442p+22, -0x1.f03db23ea3de1p+19, 0x1.2b928d4698368p+5, 0x1.b767c0e2089p+6, -1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.b0e6b646b1872p+18, -0x1.5321f6fc0d55ap+15, -0x1.2d0c5a9dc6f41p+6, -0x1.5015ebbe0e32dp+7, 2},
    /* MT: 1 and 1 ulps */
    {0, 0x1.23e083f6a801p+3, 0x1.b4d8a0788cdb1p+7, 0x1.4faec83c07a54p+6, 0x1.2c51ab0c109d4p+7, 2},
    /* MTinv: 4 and 0 ulps */
    {1, 0x1.8a4423578d1f5p+19, 0x1.a46d20e308287p+16, 0x1.4faec83c07a54p+6, 0x1.2c51ab0c109d4p+7, 2},
/* MTinv: 1 and 0 ulps */
    {1, 0x1.7190dbb37c13cp+21, 0x1.69acddfb8eab5p+19, -0x1.52b4b07ebcc7fp+5, -0x1.478feb28bddd5p+7, 2},
    /* MT: 2 and 1 ulps */
    {0, -0x1.349e63af1ab04p-11, 0x1.eff7f1a06e8cep+7, -0x1.9679769b89238p+4, 0x1.52766f1e5553ap+7, 0},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.e3a4bbcad72bcp+22, -0x1.d6a80330d4b58p+5, -0x1.9679769b89238p+4, 0x1.52766f1e5553ap+7, 0},
    /* MT: 1 and 1 ulps */
    {0, -0x1.55ceb56cfabc3p+6, 0x1.1245a0265e564p+7, -0x1.23c80439e8204p+4, 0x1.a01b134a2d274p+6, 4},
    /* MT: 1 and 1 ulps */
    {0, -0x1.5e67d5fd555d5p+6, 0x1.d3b2ccabe3b28p+4, -0x1.952039a7b8abp+3, 0x1.888112a86c834p+5, 2},
/* MT: 0 and 1 ulps */
    {0, -0x1.42ed4fb73fc4p+3, 0x1.8e4cee5d4739ep+7, 0x1.a883299fbaa9p+4, 0x1.3331bc456643p+7, -1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.e62dfae631bbep+23, -0x1.a3c428c823e0ap+21, 0x1.73fad176c0248p+4, 0x1.4815564177676p+7, 2},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.398f86bf03ee2p+22, 0x1.1d95ce741e43cp+21, 0x0p+0, -0x1.f4b565d8828dp+6, -1},
    /* MTinv: 2 and 2 ulps */
    {1, 0x1.080b1ec629528p+24, -0x1.092fe71415dbfp+23, 0x1.ecf8b274c2e4p+0, -0x1.5cd600f18f454p+6, 2},
    /* MT: 0 and 1 ulps */
    {0, -0x1.164f74865c568p+6, 0x1.0e98cf8abee5cp+7, 0x0p+0, 0x1.ca4dc8d78ec8p+2, -1},
/* MTinv: 1 and 0 ulps */
    {1, 0x1.80af6fd36fdacp+23, 0x1.a4ec3db78f83dp+20, 0x1.898cb06c56994p+5, -0x1.56214641b0dcp+6, 2},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.ba40b90a32353p+20, -0x1.d542e4e7679c4p+22, 0x1.58f4b5ade8f4p+5, 0x1.1cd482202a7d6p+7, 0},
/* MT: 0 and 1 ulps */
    {0, 0x1.a7012c185f1f8p+4, 0x1.675150cec185ep+6, -0x1.b90710ca827f8p+3, 0x1.d2e3cb7571e68p+6, -1},
    /* MT: 1 and 1 ulps */
    {0, -0x1.d0543d64744dp-14, 0x1.5a5bdc615bfc4p+4, -0x1.0773cdd094638p+4, 0x1.31ccc22dddaa8p+6, 2},
/* MTinv: 0 and 1 ulps */
    {1, 0x1.054b2e904455bp+18, -0x1.7fecbc4568ba4p+21, -0x1.4696c59b10705p+6, 0x1.51cd47e465ep+2, 3},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.bf07903caa6e1p+21, -0x1.5d0bda5d9d941p+19, -0x1.d0b67aa9f5eacp+5, 0x1.470c139498eccp+7, 0},
    /* MT: 0 and 1 ulps */
    {0, 0x1.5f6f710887677p+6, -0x1.d0e34df46bf2p+3, 0x1.b71fe529f2168p+3, 0x1.0f6424ad1819ep+6, 0},
    /* MT: 1 and 1 ulps */
    {0, 0x1.a4a57183553ccp+5, -0x1.aad72d542035fp+7, 0x1.7cde943eb4d14p+4, -0x1.3950db630a1p+7, -1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.610e459b1f74fp+22, 0x1.7ff5f887c6e44p+22, 0x1.7cde943eb4d14p+4, -0x1.3950db630a1p+7, -1},
/* MT: 0 and 1 ulps */
    {0, 0x1.630bca2c3353bp+6, 0x1.92786fc8afd47p+7, -0x1.33cfd0efecae5p+5, 0x1.2dd87fcace934p+5, -1},
    /* MTinv: 2 and 0 ulps */
    {1, 0x1.0aee534ac0db9p+21, 0x1.459aa315e6f36p+22, 0x1.560a386730bep+4, 0x1.6cdb6ab04beap+3, 0},
/* MT: 1 and 1 ulps */
    {0, -0x1.55c127403be51p+6, 0x1.c6ad002a24192p+6, 0x1.5a28d9f0d4a1p+5, 0x1.58381a736303cp+7, -1},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.21945a19b0432p+22, -0x1.c89909e015aecp+23, 0x1.5a28d9f0d4a1p+5, 0x1.58381a736303cp+7, -1},
    /* MTinv: 0 and 2 ulps */
    {1, -0x1.2e73764b701adp+24, 0x1.957eabb7e5451p+6, -0x1.2e6de1c5a754p+0, 0x1.1e4ed1d1ad64p+6, 3},
    /* MT: 1 and 1 ulps */
    {0, 0x1.6353754f81344p+6, 0x1.53d949470d0e2p+6, 0x1.52a034a2fda28p+3, -0x1.6caeb96ad4d6p+2, 1},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.2ecaf176f4b84p+23, 0x1.b61c25618fdeap+24, 0x1.52a034a2fda28p+3, -0x1.6caeb96ad4d6p+2, 1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.cefcee3e2b7cbp+21, -0x1.cdd0cc41daf6ep+21, 0x1.15a51ef41aed6p+6, 0x1.c1968e0e2fa74p+5, 0},
    /* MTinv: 2 and 0 ulps */
    {1, -0x1.e5bb1b0ff8943p+22, -0x1.9c952b9f83d96p+20, -0x1.ea1c7b8f26a8p+1, 0x1.4b375be884cp+7, -1},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.1c48ab0391c41p+20, -0x1.353f008ea1653p+24, -0x1.0ae10d0d5f1ap+5, -0x1.af34f4d13613p+4, -1},
/* MTinv: 0 and 208 ulps */
    {1, 0x1.0ab778c9a980ep+24, 0x1.3023b3b470d7dp+24, 0x1.40a83eaa0592p+2, -0x1.39c6cc3de1cefp+7, 3},
    /* MT: 0 and 1 ulps */
    {0, 0x1.565a6ae053cecp+6, -0x1.9d73c4dfa6d3ep+7, 0x1.c232442d4b374p+5, -0x1.cdca7949b4dc2p+5, 4},
/* MTinv: 1 and 0 ulps */
    {1, -0x1.aeb9764521d28p+23, -0x1.5590dbea21922p+24, 0x1.cb8e7106cd1fp+3, 0x1.2a57c4dc5a74cp+7, 1},
/* MTinv: 1 and 0 ulps */
    {1, -0x1.41e8472435e48p+21, -0x1.d333939b95037p+18, -0x1.07814803d8ffap+5, 0x1.5f5ec8e49ab8p+1, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.15e90780e744cp-11, 0x1.51668d0ac6975p+6, -0x1.53a47f2a7bec4p+4, -0x1.031234823ca4bp+6, 0},
    /* MTinv: 0 and 2 ulps */
    {1, 0x1.d86d412a7909bp+23, -0x1.b54860bf701d4p+5, -0x1.53a47f2a7bec4p+4, -0x1.031234823ca4bp+6, 0},
    /* Found by tools/search_hard_cases.cpp, seed 15, 4e7 calls each way,
       for the copy this processor loads and for the baseline copy. */
    /* MT: 1 and 1 ulps */
    {0, 0x1.647e6611d6152p+6, 0x1.77e1b154acf8ep+6, -0x1.076e829b2dec1p+6, 0x1.4e0b24526ede6p+7, -1},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.97267938b07fdp+21, 0x1.848132bb97705p+23, -0x1.076e829b2dec1p+6, 0x1.4e0b24526ede6p+7, -1},
    /* MT: 1 and 1 ulps */
    {0, 0x1.b0b4c37c5162p+2, 0x1.7c1ae2055324ap+7, -0x1.88a6ffcbce3f4p+4, 0x1.5b0592aa1425ep+7, 4},
    /* MTinv: 15 and 0 ulps */
    {1, 0x1.0442f0a82b547p+23, 0x1.ddae7bde77649p+17, 0x1.3d4649cd0a01ep+5, -0x1.4819ddb219ba4p+6, 4},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.2c202ef9ab28ap+23, -0x1.53f59b0709042p+6, -0x1.b5fc6b47282p-2, 0x1.3b818ef3081ap+6, 3},
    /* Found by tools/search_hard_cases.cpp, seed 16, 4e7 calls each way,
       for the copy this processor loads and for the baseline copy, with the
       easting's and the latitude's proven bounds. */
    /* MT: 1 and 2 ulps */
    {0, 0x1.3b3a5a1bf7e64p-12, -0x1.b0474d902a30cp+5, -0x1.476f7af1aecb7p+6, -0x1.de73c4da05e94p+5, -1},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.e01d3952d4297p+20, 0x1.914001f43efe9p+1, 0x1.4f32fdba1fc2cp+6, -0x1.eac5287bb4048p+4, 3},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.bb2ee2ac49248p+22, 0x1.585a38333afadp+23, -0x1.d40922dbb4f7cp+5, 0x1.b5b012b8a3bdp+4, 4},
    /* Found by tools/search_hard_cases.cpp, seed 17, 4e7 calls each way,
       for the x86-64-v3 copy alone (MT's and MTinv's; a processor with
       AVX-512 loads MTinv's x86-64-v4 copy instead). */
    /* MT: 2 and 0 ulps */
    {0, -0x1.6023340439354p-11, -0x1.afc568ef86a3p+4, -0x1.00a06a00ad12p+3, 0x1.dbee4d3f1a4fp+6, 4},
    /* MTinv: 0 and 6 ulps */
    {1, -0x1.eb1329877173fp+23, -0x1.263000c00222cp+6, -0x1.00a06a00ad12p+3, 0x1.dbee4d3f1a4fp+6, 4},
    /* Found by tools/search_hard_cases.cpp, seed 18, 4e7 calls each way,
       for the loaded, the baseline and the x86-64-v3 copies, with K's
       proven bound too. */
    /* MT: 1 and 1 ulps */
    {0, 0x1.62c5a9726c4bdp+6, -0x1.3a6b0f4a8c9cp+5, 0x1.78619ad47ace8p+3, 0x1.abf7d8839a564p+6, 3},
    /* Found by tools/search_hard_cases.cpp, seed 19, 4e7 calls each way,
       for the loaded, the baseline and the x86-64-v3 copies, with t's
       proven bound too. */
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.fab7a19e60fcdp+22, -0x1.c439165bf6243p+18, 0x1.bf454c22eccd4p+4, 0x1.5e2b3da009fcp+7, -1},
    /* MT: 0 and 1 ulps */
    {0, 0x1.6622141532ad8p+6, 0x1.06f1bf9fe841cp+5, 0x1.cba1631321ad4p+5, 0x1.2aa7f0fc24398p+4, 0},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.56a828efccf75p+22, 0x1.f3b3e294ace72p+22, 0x1.017f2f1f5c5ap+5, 0x1.db6a4124f48p-1, 0},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.54cd64c955af9p+22, 0x1.432b974e7f312p+24, 0x0p+0, -0x1.958e3ed310118p+5, 1},
    /* MTinv: 1 and 2 ulps */
    {1, 0x1.5734d268cc2d9p+23, -0x1.78cc881a3d56p+22, -0x1.9607019e55d4p+1, -0x1.ca7a32a799cd8p+5, 2},
    /* MT: 1 and 1 ulps */
    {0, -0x1.5e6f92bb20a5ap+5, 0x1.08955ee50268ap+8, -0x1.4127bd480fb2ap+6, 0x1.e1dd058cf28e8p+6, 1},
    /* Below the error-free steps' reach (2^-800), found against MPFR: a
       tiny easting, and tiny longitude differences (the plain evaluation
       one ulp off, before they were scaled); subnormal results where the
       53-bit rounding is a midpoint of the subnormal grid (rounding it
       again goes the wrong way). */
    {1, -0x1.694a562fc763ep-801, 0x1.3370cab6d5d7dp+3, 0x1.67fff089fe5bep+6, 0, 2},
    {0, -0x1.0791ebe1201bbp+6, -0x1.4873b8dc33557p-972, 0x1.06c457fdd13p+1, 0x1.599710792e1f3p-1001, 2},
    {0, 0x1.2180fff1801p+6, -0x1.8bdb7487ae13ap-818, 0x1.fbfc13f12d918p+3, -0x1.eb5ae3753ce75p-827, 2},
    {0, 0, 0x1.81cd475a0bdf6p-1005, 0x1.67fffffff10c2p+6, 0, 1},
    {0, 0, -0x1.e002010e331dbp-1006, 0x1.67fffffffdaaep+6, 0, 3},
    {1, 0x1.c69254a56f217p-1011, 0, -0x1.1602a1337a903p+5, 0, 2},
    {1, 0x1.d8bad05944e26p-1009, 0, 0x1.bb8ab58a99bp+0, 0, 3},
    /* Above the reach (2^800), the plain evaluation one ulp off before the
       arguments were scaled down; a difference that overflows where the
       easting does not. */
    {0, 45, 0x1.2f8cabae8548p+800, 30, 17.5, 2},
    {0, 45, 0x1.23e71a03882a7p+800, 30, 0, 1},
    {1, 0x1.80f83d3c18a68p+800, 1e6, 30, 17.5, 2},
    {0, 45, 0x1.fffffffffffffp+1023, 89.99999, -0x1.fffffffffffffp+1023, 1},
    /* Found by tools/search_hard_cases.cpp, seed 21, 4e7 calls each way,
       for the loaded, the baseline and the x86-64-v3 copies, with the
       longitude's proven bound. */
    /* MT: 1 and 1 ulps */
    {0, -0x1.5bb9b43c4122cp+6, -0x1.a46d3220e0e56p+7, -0x1.4e91a224ded44p+6, -0x1.16d8a8df80bdcp+7, -1},
    /* MT: 1 and 2 ulps */
    {0, 0x1.6782a1a0fc07p+6, 0x1.5d30ecc6664c4p+4, -0x1.47e33fac93ecap+6, 0x1.f2bbcc24c620cp+6, 1},
    /* MTinv: 0 and 7 ulps */
    {1, -0x1.87b4185e56c4ep+20, 0x1.74d407e922fa4p+22, -0x1.47e33fac93ecap+6, 0x1.f2bbcc24c620cp+6, 1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.c915160a4f637p+19, -0x1.7577bb1267654p+23, 0x1.35dcb24a9375p+3, -0x1.17af3fac1fe1p+5, 4},
    /* MT: n2 just south of the equator, where n1 and e atanh(s) cancel
       (n2's fast sum must be a full two-sum there). */
    {0, -2.9321632e-10, 0, 0, 0, 3},
    /* MT: C0 within the batch kernels' 80 degrees, per-point parallels
       (the lanes' fast C0 rounds wrongly: their test must send it to the
       scalar steps). */
    {0, 31, 121, 50.402955554568791, 120, 3},
    /* Found by tools/search_hard_cases.cpp, seeds 22-24, 4e7 calls each
       way, for the loaded, the baseline and the x86-64-v3 copies, with
       n2's, w's and the inverse s's proven bounds (and seeds 202-203, 2e7,
       the baseline and the v3 copies, with n2's alone). */
    /* MT: 1 and 1 ulps */
    {0, -0x1.636bd2a7e1eb7p+6, -0x1.0947c78c6cb6p+8, 0x1.d75be24d8dcp-4, -0x1.d75e3c8905908p+6, 4},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.a18ab0e2e97fcp+22, 0x1.6edc9e810c099p+21, 0x1.79827b066584p+1, -0x1.56fb38fc989bep+7, 1},
    /* MT: 0 and 1 ulps */
    {0, -0x1.56359042baa37p+6, 0x1.fb9d155b06888p+6, -0x1.7d85daf33fa17p+5, 0x1.b2ff76a627fe8p+6, 1},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.b07623d16c237p+21, -0x1.fca2e53018f2p+19, -0x1.79d54b6548a44p+5, -0x1.5cf095ca82b89p+7, 0},
    /* MTinv: 0 and 11 ulps */
    {1, -0x1.c60168516117ep+23, 0x1.524d9f2dd00aap+5, 0x1.2eaba100148p-2, 0x1.d7a44be607b2cp+6, 2},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.a904577391c26p+21, 0x1.8a90b42d1857p+20, 0x1.4c7fea1b48158p+5, -0x1.591e8b029565bp+7, 4},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.aa90d2197a96fp+21, 0x1.9913c4d6ac6fdp+20, -0x1.18fd6172898bp+3, -0x1.90494d0dce964p+5, 3},
    /* MT: 1 and 1 ulps */
    {0, -0x1.44fc721463c5ap-11, 0x1.13bb45b782f44p+4, 0x1.40624eb7e02a8p+6, 0x1.02e9d47e4e33ap+7, 4},
    /* MTinv: 0 and 7 ulps */
    {1, -0x1.07277ae83813cp+21, -0x1.7a7b3c45916e9p+3, 0x1.40624eb7e02a8p+6, 0x1.02e9d47e4e33ap+7, 4},
    /* MT: 1 and 1 ulps */
    {0, 0x1.12d08bf8660a2p+6, 0x1.a8b6aa49a3ea4p+5, 0x1.5af9769fbfe18p+4, 0x1.7f14a5cd683cp+4, 4},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.7035db312c0edp+21, 0x1.2d4967f91174cp+23, 0x1.5af9769fbfe18p+4, 0x1.7f14a5cd683cp+4, 4},
    /* MTinv: 0 and 1 ulps */
    {1, -0x1.1ff5698102981p+24, -0x1.22b04fd79daa5p+24, -0x1.1526b21b15144p+4, 0x1.7ab4e22841e8p+4, 3},
    /* MT: 0 and 1 ulps */
    {0, 0x1.5ff94bfb0716ap+6, -0x1.c02d49fb00791p+7, 0x1.43acd4821410ep+6, -0x1.bdb4542f3b2f8p+5, 0},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.1118b8fe68923p+22, 0x1.71a5f8a1a578bp+22, -0x1.21a6ac33d7c3ep+6, 0x1.25094147a6ea8p+5, 1},
    /* MT: 1 and 1 ulps */
    {0, 0x1.6a5bbf7ad181p-11, 0x1.2b3293236e1dfp+7, -0x1.92361713f82e4p+4, 0x1.103e75bead77p+3, 4},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.b22fcd281c4abp+23, 0x1.14e8f34e906d1p+6, -0x1.92361713f82e4p+4, 0x1.103e75bead77p+3, 4},
    /* MT: 1 and 1 ulps */
    {0, 0x1.629678185e8ap+6, -0x1.fae0495f41ce4p+5, -0x1.22594c67c3eep+4, 0x1.6bb5553b6dcecp+5, 2},
    /* MT: 1 and 1 ulps */
    {0, 0x1.566330f811256p+6, -0x1.cad9710d9ff8p+3, -0x1.407be1f0d2c34p+4, 0x1.aaf5b589ce8ecp+6, 0},
    /* MTinv: 1 and 11 ulps */
    {1, -0x1.829b87de1ac88p+23, 0x1.2975b3e51ccc8p+24, -0x1.407be1f0d2c34p+4, 0x1.aaf5b589ce8ecp+6, 0},
    /* MT: 1 and 1 ulps */
    {0, -0x1.58cbd83117d4ep-11, -0x1.fd4849076d47p+5, 0x1.1d03dc0a1fd64p+4, -0x1.9ceab0389b24p+4, 3},
    /* MTinv: 1 and 8 ulps */
    {1, -0x1.2462f11526a75p+21, -0x1.33226f8d9c24p+22, 0x1.9478d4953c468p+3, 0x1.8b890306c5cf8p+4, 2},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.f3587d64b7479p+21, -0x1.4b3e0c9a5c1cbp+20, 0x1.e8338d8f63p-6, 0x1.5691997784174p+7, 4},
    /* MT: 1 and 1 ulps */
    {0, 0x1.56dd81a8ad048p+6, 0x1.961fbeb76dacbp+7, 0x1.c6f4d0cf8c6ep+2, 0x1.c017c3bd446a8p+4, 3},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.925f99f99b359p+21, 0x1.795c947bad207p+12, 0x1.1aa961caab0d2p+6, -0x1.5ab9959c3345dp+6, 3},
    /* Seeds 25-30 (2e7 calls each way, 25 4e6) on the copies an AVX-512
       processor loads, and 204-205 on the baseline and x86-64-v3 single
       copies, once n1's bound was 2^-68. */
    /* MT: 1 and 1 ulps */
    {0, -0x1.59e07a43c174bp+6, -0x1.8b3a60a975a6p+4, -0x1.44e07ebe9544p+3, 0x1.a3857b35f38p-1, 2},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.0d91e3b611a24p+21, 0x1.82f3d930bce8ap+21, -0x1.a608d3227398dp+5, 0x1.952fd76e8be2cp+6, 4},
    /* MT: 2 and 1 ulps */
    {0, -0x1.666d5d5889743p+6, 0x1.1d5fed7211f38p+5, -0x1.398f125f4c4bp+5, 0x1.d011c05c1ebb4p+6, 1},
    /* MTinv: 0 and 2 ulps */
    {1, -0x1.a7a58b1f59f3cp+22, -0x1.ac18ee42a7772p+24, -0x1.398f125f4c4bp+5, 0x1.d011c05c1ebb4p+6, 1},
    /* MT: 1 and 1 ulps */
    {0, 0x1.8939ede0ee2ap-13, -0x1.62fc3d91538ap+7, 0x1.cb183f2a0cedp+4, -0x1.067c15faece1ep+7, 4},
    /* MT: 0 and 1 ulps */
    {0, -0x1.05f33f0e50fc3p+6, -0x1.237967ef8924ap+5, 0x0p+0, 0x1.278fd361b31d4p+6, 0},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.b66940b612f78p+23, -0x1.2c42f1c2b9c37p+22, 0x0p+0, 0x1.1e460e076528p+3, 2},
    /* MT: 1 and 1 ulps */
    {0, 0x1.8e92193176fd8p+5, 0x1.db848842e6c58p+5, -0x1.10f65a9cfa9c1p+5, 0x1.00557ef6951ap+4, 3},
    /* MT: 1 and 2 ulps */
    {0, -0x1.65418ee261863p+6, 0x1.842ffa90a2aaap+6, -0x1.1e947e056342p+2, 0x1.5e93438c9e75cp+6, 3},
    /* MT: 0 and 1 ulps */
    {0, 0x1.8f8efee82bd9cp+5, -0x1.1e9e47cb635dp+8, 0x1.11cb301a7a16p+6, -0x1.01b1a2651b1aep+7, 2},
    /* MT: 0 and 1 ulps */
    {0, -0x1.6501f0376ada6p+6, -0x1.ff201e61d1efap+6, 0x1.2ec9d23cbb7a4p+5, 0x1.79f3aadb63288p+4, 4},
    /* MT: 1 and 1 ulps */
    {0, -0x1.5ab952f2aac0bp+6, -0x1.99c0b9cb2474cp+7, -0x1.672759b82b554p+4, -0x1.3fce4b4fb87bp+7, 4},
    /* MT: 1 and 2 ulps */
    {0, 0x1.6340119cc0dfcp+4, 0x1.67b38c032257p+7, 0x1.520843f72714p+6, 0x1.52c6835cbb0b4p+6, 4},
    /* MTinv: 0 and 1 ulps */
    {1, 0x1.f0ac426b314dap+19, 0x1.d897041da72ecp+17, 0x1.520843f72714p+6, 0x1.52c6835cbb0b4p+6, 4},
    /* MT: 1 and 0 ulps */
    {0, -0x1.f155181f581e8p+5, 0x1.38fe935eb0c04p+4, 0x1.de98c03ddab68p+3, -0x1.b93fa0302cbebp+6, 4},
    /* MTinv: 0 and 5 ulps */
    {1, 0x1.aa5d639e505bcp+23, -0x1.0550e4c98a1e8p+23, 0x1.de98c03ddab68p+3, -0x1.b93fa0302cbebp+6, 4},
    /* MT: 1 and 2 ulps */
    {0, 0x1.341638b97432ep-11, 0x1.e5525a5fc1638p+5, -0x1.ae6f31507065p+3, -0x1.4e8dd26aceap+0, 0},
    /* MTinv: 0 and 2 ulps */
    {1, 0x1.999812a731263p+22, 0x1.f9a7add9f1d58p+5, -0x1.ae6f31507065p+3, -0x1.4e8dd26aceap+0, 0},
    /* MTinv: 1 and 0 ulps */
    {1, 0x1.8e15f3b4024e5p+21, -0x1.93e9a4699dc1cp+18, 0x1.2640dfde135ecp+6, 0x1.2ffda6af1e72p+5, 4},
    /* MT: 1 and 1 ulps */
    {0, -0x1.a372291c3c52p+3, -0x1.4c9de19c09232p+6, 0x1.62010ded88d3p+4, -0x1.26180708b6968p+6, 2},
    /* MT: 1 and 1 ulps */
    {0, 0x1.04e8f699e77fp-13, 0x1.e420895705f98p+4, 0x1.7c385e9b76bfp+3, -0x1.36d9b0091447ap+6, 4},
    /* MTinv: 0 and 4 ulps */
    {1, 0x1.66fee4cfdb833p+23, 0x1.aeda5b9f55c43p+3, 0x1.7c385e9b76bfp+3, -0x1.36d9b0091447ap+6, 4},
    /* MT: 1 and 1 ulps */
    {0, -0x1.53b871f135c3p-13, -0x1.27105b6a6e19p+8, 0x1.5f282c43aa938p+4, -0x1.4b1ac432abdf4p+7, 2},
    /* MTinv: 1 and 0 ulps */
    {1, -0x1.6d4ffcb57ad5dp+22, -0x1.685fc16b65e5ep+21, -0x1.a76174f4ba30ap+5, -0x1.7aa253b57beap+5, 2},
};
// clang-format on

#endif
