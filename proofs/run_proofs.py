#!/usr/bin/env python3
"""Runs the error-bound proofs: every Gappa script (*.g) and Sollya script
(*.sollya) of this folder, with the library's own constants put in.

    run_proofs.py BOUNDS [--tighten F]

BOUNDS is what tests/print_bounds.cpp prints: "name value" lines, the value
a C99 hex float. A script names what it proves on its first line,
"# proves: bound.NAME ..." (or "# checks: ..." for the hypotheses it
discharges), and uses @NAME@ for a constant's value. Every bound of
BOUNDS is proven by a script or listed in MEASURED below, with the reason.

A Gappa script passes if gappa exits 0 and warns of nothing but a
denominator assumed nonzero (each script's hypotheses say why it is) or
two names it merges for one expression;
MAD(a, b, c), the library's a * b + c in the tails of corrections, runs
twice: fused (one rounding) and not (two); lines between "#if FUSED",
"#else" and "#endif" take the two forms of a step that differs more
(add_product_pair). A line "# cases: A B" runs the script once per case,
each with its own "#if A" lines ("#if A B" holds in either): a claim
split by its hypotheses' ranges proves every case. A line "# binades: A FROM TO" adds the cases A for k =
FROM .. TO, each with "#if A" true, @k:EXPR@ replaced by the number
EXPR (Python, in k; span(NAME, FIRST, END), the interval of a table
column's entries FIRST .. END - 1, so that a case may take a few
entries' range) and @NAME[k]@ by entry k of
a table's column (@NAME[3]@ by its entry 3, in any case): a
range of many binades, or a table's entries, each a case of its own so
that Gappa's intervals stay narrow. A Sollya script passes if it
prints PASS and neither FAIL nor a warning or an error: Sollya itself
exits 0 whatever happens.

--tighten F divides every proven bound by F: then each script that proves
a bound must fail (the proofs are tight to within F of their constants),
and the run passes only if all of them do; the scripts that check
hypotheses take no bound and are left out.
"""

import concurrent.futures
import fractions
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# The bounds no script proves yet, and why they are what they are.
MEASURED = {
    "bound.C0": "measured x16 (FastPathBounds.Forward)",
    "bound.phi": "measured x16 (FastPathBounds.Inverse)",
    "bound.first_pass_s": "measured x16 (FastPathBounds.LoopUpdates)",
    "bound.every_pass_w": "measured x16 (FastPathBounds.LoopUpdates)",
    "bound.first_pass_phi": "measured x16 (FastPathBounds.LoopUpdates)",
    "bound.later_pass_s": "measured x16 (FastPathBounds.LoopUpdates)",
    "bound.later_pass_phi": "measured x16 (FastPathBounds.LoopUpdates)",
    "bound.accurate": "derived by hand (docs/design.md), measured x2^14",
}

# (the second: two names for one expression, as where a table's entries
# are 0, which changes nothing of the proof)
ALLOWED_WARNING = re.compile(r"has been assumed to be nonzero when checking a rewriting rule"
                             r"|^Warning: renaming identifier '\w+' as '\w+'")


def read_bounds(path):
    values = {}
    with open(path) as f:
        for line in f:
            name, value = line.split(maxsplit=1)
            value = value.strip()
            values[name] = value
    return values


def expand_mad(text, fused):
    """MAD(a, b, c) as the fused or the unfused evaluation."""
    out, i = [], 0
    while True:
        j = text.find("MAD(", i)
        if j < 0:
            out.append(text[i:])
            return "".join(out)
        out.append(text[i:j])
        k, depth, args, cur = j + 4, 1, [], ""
        while depth:
            c = text[k]
            depth += c == "("
            depth -= c == ")"
            if depth == 1 and c == ",":
                args.append(cur)
                cur = ""
            elif depth:
                cur += c
            k += 1
        args.append(cur)
        a, b, c = (expand_mad(x.strip(), fused) for x in args)
        out.append(f"rnd(fma({a}, {b}, {c}))" if fused else f"rnd(rnd({a} * {b}) + {c})")
        i = k


def select(text, truths):
    """The lines between "#if NAME ...", "#else" and "#endif" for one
    evaluation: each NAME is FUSED (the library's a b + c pairs with FMA,
    and without) or one of the script's cases; the line holds if any of
    its names is in truths."""
    out, taken = [], []
    for line in text.splitlines(keepends=True):
        word = line.strip()
        if word.startswith("#if "):
            taken.append(any(name in truths for name in word[4:].split()))
        elif word == "#else":
            taken[-1] = not taken[-1]
        elif word == "#endif":
            taken.pop()
        elif all(taken):
            out.append(line)
    return "".join(out)


def cases(text):
    """A script's cases, from a line "# cases: A B ..." and lines "#
    binades: A FROM TO": each is run (and must prove its claim) with its
    own "#if A" lines, as (name, k), k None but for a binade."""
    found = []
    for m in re.finditer(r"^#\s*cases:\s*(.*)$", text, re.M):
        found += [(name, None) for name in m.group(1).split()]
    for m in re.finditer(r"^#\s*binades:\s*(\w+)\s+(-?\d+)\s+(-?\d+)\s*$", text, re.M):
        found += [(m.group(1), k) for k in range(int(m.group(2)), int(m.group(3)) + 1)]
    return found or [(None, None)]


def at_binade(text, k, values):
    """For binade (or entry) k: @k:EXPR@ as the number EXPR (Python, in k,
    with Fraction: an integer, or a dyadic fraction as Gappa writes it,
    NbE), and @NAME[k]@ as entry k of the list constant NAME."""
    def number(match):
        if k is None:
            raise ValueError(f"@k:{match.group(1)}@ outside a binade case")
        def span(name, first, end):
            column = [fractions.Fraction(float.fromhex(x)) for x in values[name].strip("[|]").split(",")]
            part = column[first:min(end, len(column))]
            return min(part), max(part)

        names = {"__builtins__": {}, "min": min, "max": max, "Fraction": fractions.Fraction,
                 "span": span}
        v = eval(match.group(1), names, {"k": k})
        if isinstance(v, tuple):
            return "[" + ", ".join(dyadic(x) for x in v) + "]"
        return dyadic(v)

    def dyadic(v):
        v = fractions.Fraction(v)
        e = v.denominator.bit_length() - 1
        if v.denominator != 1 << e:
            raise ValueError(f"@k:{match.group(1)}@ is not dyadic")
        return f"{v.numerator}b-{e}" if e else str(v.numerator)

    def entry(match):
        if match.group(2) != "k":
            return values[match.group(1)].strip("[|]").split(",")[int(match.group(2))]
        if k is None:
            raise ValueError(f"@{match.group(1)}[k]@ outside a binade case")
        return values[match.group(1)].strip("[|]").split(",")[k]
    text = re.sub(r"@k:([^@]+)@", number, text)
    return re.sub(r"@([\w.]+)\[(k|\d+)\]@", entry, text)


def substitute(text, values, tighten, proven):
    def value(match):
        name = match.group(1)
        if name not in values:
            raise KeyError(f"@{name}@ is not among the printed constants")
        v = values[name]
        if name in proven and tighten != 1:
            v = float.hex(float.fromhex(v) / tighten)
        return v
    return re.sub(r"@([\w.]+)@", value, text)


def header(path):
    with open(path) as f:
        first = f.readline().strip()
    m = re.match(r"(#|//)\s*(proves|checks):\s*(.*)", first)
    if not m:
        raise ValueError(f"{path}: the first line must say what it proves or checks")
    return m.group(2), m.group(3).split()


def run_gappa(text):
    # (a goal Gappa cannot reach can send it bisecting for ever: a time
    # limit fails it instead)
    try:
        p = subprocess.run(["gappa"], input=text, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        return False, ["gappa did not finish in 120 s"]
    messages = (p.stdout + p.stderr).splitlines()
    bad = [m for m in messages if m.startswith("Warning") and not ALLOWED_WARNING.search(m)]
    ok = p.returncode == 0 and not bad
    return ok, [m for m in messages if not ALLOWED_WARNING.search(m)]


def run_sollya(text):
    p = subprocess.run(["sollya", "--warnonstderr"], input=text + "\nquit;\n", capture_output=True,
                       text=True, timeout=300)
    out = p.stdout + p.stderr
    lines = out.splitlines()
    bad = [m for m in lines if re.search(r"^\s*(Warning|Error)|FAIL", m)]
    ok = p.returncode == 0 and any("PASS" in m for m in lines) and not bad
    return ok, lines


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    values = read_bounds(argv[1])
    tighten = float(argv[argv.index("--tighten") + 1]) if "--tighten" in argv else 1
    scripts = sorted(f for f in os.listdir(HERE) if f.endswith((".g", ".sollya")))
    proven, claims = {}, {}
    for name in scripts:
        kind, what = header(os.path.join(HERE, name))
        claims[name] = (kind, what)
        if kind == "proves":
            for w in what:
                proven.setdefault(w, []).append(name)
    problems = []
    for b in sorted(v for v in values if v.startswith("bound.")):
        if b not in proven and b not in MEASURED:
            problems.append(f"{b}: neither proven by a script nor listed as measured")
        if b in proven and b in MEASURED:
            problems.append(f"{b}: proven by {proven[b]} but still listed as measured")
    passed, failed = [], []
    for name in scripts:
        kind, what = claims[name]
        if tighten != 1 and kind == "checks":
            continue  # (they take no bound: tightening leaves them as they are)
        with open(os.path.join(HERE, name)) as f:
            text = substitute(f.read(), values, tighten, proven)
        start = time.time()
        if name.endswith(".g"):
            fusing = [True, False] if "MAD(" in text or "#if FUSED" in text else [None]
            variants = []
            for case, k in cases(text):
                for fused in fusing:
                    words = (case, None if k is None else str(k), {True: "fused", False: "unfused"}.get(fused))
                    label = " ".join(w for w in words if w)
                    truths = {case} | ({"FUSED"} if fused else set())
                    variants.append((label, expand_mad(at_binade(select(text, truths), k, values), bool(fused))))
            # (each run is one small process: as many at once as there are cores)
            with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
                runs = list(pool.map(run_gappa, [t for _, t in variants]))
            results = [(label,) + run for (label, _), run in zip(variants, runs)]
        else:
            results = [("",) + run_sollya(text)]
        ok = all(r[1] for r in results)
        took = time.time() - start
        (passed if ok else failed).append(name)
        print(f"{'ok  ' if ok else 'FAIL'} {name} ({kind} {' '.join(what)}; {took:.2f} s)")
        for label, good, messages in results:
            if not good or (tighten == 1 and len(results) <= 8):
                for m in messages:
                    if m.strip():
                        print(f"     {label + ': ' if label else ''}{m}")
    for p in problems:
        print("FAIL", p)
    print(f"{len(passed)} passed, {len(failed)} failed")
    if tighten != 1:
        # Every script that proves a bound must fail with its bounds tightened.
        loose = [n for n in passed if claims[n][0] == "proves"]
        for n in loose:
            print(f"not tight: {n} still passes with its bounds / {tighten:g}")
        return 1 if loose or problems else 0
    return 1 if failed or problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
