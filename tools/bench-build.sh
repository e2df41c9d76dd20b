#!/usr/bin/env bash
# The build benchmark. Generates, under build/bench-build/, a project of 1,000 C sources that
# include 20 headers each (out of 100 shared headers), builds it once with lodestar, then:
#
# 1. times a no-op build through lodestar against ninja on an equivalent build.ninja (the same
#    sources, objects and header dependencies, read from the compiler's dependency files, and the
#    same link with its map file and the same size step after it), in the same run, and prints the
#    ratio; then the one-source incremental build (one source touched, compiled and linked again)
#    and `get` of one attribute against ninja's no-op; then all of it for a project of 10,000
#    sources, with the no-op cost per source of both sizes (linear growth keeps it the same);
# 2. times a full rebuild through lodestar against the very command lines it ran (recorded once
#    by wrappers in front of the toolchain shim) run one after another from a script, and prints
#    the plug-in's and host's own share of the full build;
# 3. times a full rebuild through lodestar with one compile per processor (rebuild -j) against
#    ninja's parallel build, with the one-at-a-time rebuild beside it.
#
# Both use a release build of lodestar, the plug-in and the shim in build/bench-build/release.
# Options: --runs N (timed repetitions, default 7 for no-op builds and 3 for full builds);
# --own-headers (each source includes 20 headers of its own, 20,000 in all, instead of 20 of 100
# shared ones).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

runs_noop=7
runs_full=3
own_headers=0
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs_noop=$2; runs_full=$2; shift 2 ;;
        --own-headers) own_headers=1; shift ;;
        *) echo "usage: $0 [--runs N] [--own-headers]" >&2; exit 2 ;;
    esac
done

command -v ninja >/dev/null || bash tools/install-deps.sh native

out=$root/build/bench-build
release=$out/release
echo "Building lodestar, the plug-in and the shim (release) in $release ..."
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_TESTS=OFF >/dev/null
cmake --build "$release" -j "$(nproc)" --target lodestar VexaGccSetting DevCat Toolset \
    staged_shim >/dev/null
stage=$release/stage
lodestar=$stage/lodestar
shim_bin=$stage/Build/vexa-elf-gcc/bin

export LODESTAR_REGISTRY=$out/registry.txt
export OUT="$out" LODESTAR="$lodestar" SHIM_BIN="$shim_bin" RUNS_NOOP=$runs_noop RUNS_FULL=$runs_full \
    OWN_HEADERS=$own_headers
exec python3 - <<'PYTHON'
import json, os, shlex, shutil, statistics, subprocess, sys, time

out = os.environ["OUT"]
lodestar = os.environ["LODESTAR"]
shim_bin = os.environ["SHIM_BIN"]
runs_noop = int(os.environ["RUNS_NOOP"])
runs_full = int(os.environ["RUNS_FULL"])
SOURCES, INCLUDES = 1000, 20
LARGE = 10000  # the sources of the variant that shows how the no-op build grows
OWN_HEADERS = os.environ["OWN_HEADERS"] == "1"
HEADERS = SOURCES * INCLUDES if OWN_HEADERS else 100
CORES = os.cpu_count()
TOOLS = ["mcore-elf-gcc.exe", "mcore-elf-as.exe", "mcore-elf-ld.exe", "mcore-elf-ar.exe",
         "mcore-elf-objcopy.exe", "mcore-elf-objdump.exe", "mcore-elf-size.exe", "make.exe"]

def run(args, cwd=None, check=True):
    result = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors="replace")
    if check and result.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(args), result.stdout[-4000:]))
    return result.stdout

def timed(args, cwd=None):
    start = time.perf_counter()
    output = run(args, cwd)
    return time.perf_counter() - start, output

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)

def generate(folder, sources=SOURCES):
    shutil.rmtree(folder, ignore_errors=True)
    for h in range(HEADERS):
        write(f"{folder}/inc/h{h:03}.h", f"#define H{h:03} {h}\nint header_{h:03}(void);\n")
    for s in range(sources):
        headers = [s * INCLUDES + k if OWN_HEADERS else (s + k) % HEADERS for k in range(INCLUDES)]
        includes = "".join(f'#include "h{h:03}.h"\n' for h in headers)
        body = "void _start(void) {}\n" if s == 0 else ""
        write(f"{folder}/src/f{s:04}.c",
              includes + f"int f{s:04}(int x) {{ return x * H{headers[0]:03} + {s}; }}\n" + body)

def lodestar_project(folder, sources=SOURCES):
    generate(folder, sources)
    project = f"{folder}/bench.prj"
    run([lodestar, project, "new", "Debug"])
    run([lodestar, project, "set", "config/VEXA_CParam", "Inc", ".\\inc|"])
    # One lodestar run per file would dominate the set-up: the files go into the project file
    # directly, in the form "file add" gives them, and the plug-in classifies them when it loads.
    with open(project) as f:
        document = json.load(f)
    files = next(c for c in document["children"] if c["name"] == "Files")
    for s in range(sources):
        files["children"].append({
            "name": "File",
            "attributes": {"RelativePath": f".\\src\\f{s:04}.c", "FileType": "1",
                           "Output": f"f{s:04}.o"},
            "children": [{"name": "FileConfiguration", "attributes": {"Name": "Debug"},
                          "children": []}]})
    with open(project, "w") as f:
        json.dump(document, f, indent=2)
    return project

# The options of the plug-in's own compile of the first source, as its compile database gives
# them (include folders, debug information, warnings, -c -MD): the compiler, the source and the
# object left out. The ninja yardstick compiles with the same ones, so that both sides ask the
# tools for the same work.
def plugin_compile_options(project):
    database = os.path.join(os.path.dirname(project), "Debug", "compile_commands.json")
    with open(database) as f:
        entry = json.load(f)[0]
    arguments = entry["arguments"]
    source = arguments.index(entry["file"])
    return " ".join(shlex.quote(a) for a in arguments[1:source])

# The arguments of the plug-in's own link before its objects and after them, as `build -v` shows
# the command line after one source was touched: the map, the output and the library options. The
# ninja yardstick links with the same ones and names its objects as the plug-in does, by full
# host-form paths, so that the linker and the shim in front of it do the same work on both sides.
def plugin_link_arguments(project):
    touch(os.path.join(os.path.dirname(project), TOUCHED))
    output = run([lodestar, project, "build", "-v"])
    check_built(output, "the build that shows the link command")
    line = next((l for l in output.splitlines() if "mcore-elf-ld.exe" in l), None)
    if line is None:
        sys.exit("the verbose build showed no link command:\n" + output[-4000:])
    arguments = windows_arguments(line)
    objects = [i for i, a in enumerate(arguments) if a.endswith(".o")]
    if len(objects) != SOURCES or objects != list(range(objects[0], objects[-1] + 1)):
        sys.exit("the link command does not list the objects in one run:\n" + line[:4000])
    return arguments[1:objects[0]], arguments[objects[-1] + 1:]

# The arguments of a command line as a Windows program reads them: blanks outside quotes part
# them, quotes anywhere in one are taken away, and backslashes count only before a quote.
def windows_arguments(line):
    arguments, current, quoted, at = [], None, False, 0
    while at < len(line):
        c = line[at]
        if c in " \t" and not quoted:
            if current is not None:
                arguments.append(current)
                current = None
            at += 1
            continue
        current = current or ""
        if c == "\\":
            end = at
            while end < len(line) and line[end] == "\\":
                end += 1
            count = end - at
            if end < len(line) and line[end] == '"':
                current += "\\" * (count // 2) + ('"' if count % 2 else "")
                at = end + (1 if count % 2 else 0)
            else:
                current += "\\" * count
                at = end
        elif c == '"':
            quoted = not quoted
            at += 1
        else:
            current += c
            at += 1
    if current is not None:
        arguments.append(current)
    return arguments

# A native path in the host's form, as lodestar gives it to the tools (drive Z is the root folder).
def host_path(path):
    return "Z:" + path.replace("/", "\\")

def ninja_project(folder, sources=SOURCES):
    generate(folder, sources)
    # The same compile command as the plug-in's, through the same shim, in the same folder layout.
    lines = [
        "rule cc",
        f"  command = {shim_bin}/mcore-elf-gcc.exe {COMPILE_OPTIONS} $in -o $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "rule link",
        # The plug-in's link command, the objects' full paths read from a response file by the
        # shell: 10,000 names are more than one argument of the shell that ninja starts the
        # command with may hold, and the shell gives each its own argument, as the plug-in does.
        # The image's size is printed after it as the plug-in does.
        f"  command = {shim_bin}/mcore-elf-ld.exe {LINK_BEFORE} $$(cat $out.rsp) {LINK_AFTER} "
        f"&& {shim_bin}/mcore-elf-size.exe --target=elf32-mcore-big $out",
        "  rspfile = $out.rsp",
        "  rspfile_content = $objects",
        "",
    ]
    objects = []
    for s in range(sources):
        objects.append(f"Debug/f{s:04}.o")
        lines.append(f"build Debug/f{s:04}.o: cc src/f{s:04}.c")
    lines.append("build Debug/bench.elf: link " + " ".join(objects))
    lines.append("  objects = " + " ".join(host_path(f"{folder}/{o}").replace("$", "$$")
                                           for o in objects))
    lines.append("default Debug/bench.elf")
    write(f"{folder}/build.ninja", "\n".join(lines) + "\n")

def check_output(args, output, expected):
    if output.strip() != expected:
        sys.exit("unexpected output of %s:\n%s" % (" ".join(args), output[-4000:]))

# The source that the incremental builds touch, the same on both sides.
TOUCHED = "src/f0005.c"

def touch(path):
    os.utime(path)

# A build through lodestar ends with the line of a link without errors; what names it otherwise.
def check_built(output, what):
    if not output.rstrip().endswith("create - 0 Error(s),0 Warning(s)."):
        sys.exit(what + " failed:\n" + output[-4000:])

os.makedirs(out, exist_ok=True)
print(f"Machine: {CORES} processors")
work = f"{out}/lodestar"
print(f"Generating {SOURCES} sources with {INCLUDES} headers each, {HEADERS} headers in all ...")
project = lodestar_project(work)

print("First builds (lodestar, ninja) ...")
seconds, output = timed([lodestar, project, "build"])
check_built(output, "the first build")
print(f"  lodestar full build: {seconds:.2f} s")
COMPILE_OPTIONS = plugin_compile_options(project)
print(f"  the compile options of both: {COMPILE_OPTIONS}")
before, after = plugin_link_arguments(project)
LINK_BEFORE = " ".join(shlex.quote(a) for a in before)
LINK_AFTER = " ".join(shlex.quote(a) for a in after)
print(f"  the link options of both: {LINK_BEFORE} OBJECTS {LINK_AFTER}")
ninja_dir = f"{out}/ninja"
ninja_project(ninja_dir)
seconds, _ = timed(["ninja", "-j", str(os.cpu_count())], ninja_dir)
print(f"  ninja full build (parallel): {seconds:.2f} s")

# 1. No-op builds, lodestar and ninja in turn, so that both see the same state of the machine.
banner = "---------- Build Project: bench, Target: Debug ----------"

def noop_times(project, ninja_dir):
    args = [lodestar, project, "build"]
    lodestar_times, ninja_times = [], []
    for _ in range(runs_noop):
        seconds, output = timed(args)
        check_output(args, output, banner)
        lodestar_times.append(seconds)
        seconds, output = timed(["ninja"], ninja_dir)
        check_output(["ninja"], output, "ninja: no work to do.")
        ninja_times.append(seconds)
    return lodestar_times, ninja_times


def incremental_times(project, ninja_dir):
    args = [lodestar, project, "build"]
    lodestar_times, ninja_times = [], []
    for _ in range(runs_noop):
        touch(os.path.join(os.path.dirname(project), TOUCHED))
        seconds, output = timed(args)
        check_built(output, "an incremental build")
        if output.count("Compiling ") != 1:
            sys.exit("an incremental build compiled other than the one source:\n" + output[-4000:])
        lodestar_times.append(seconds)
        touch(os.path.join(ninja_dir, TOUCHED))
        seconds, output = timed(["ninja", "-j", str(CORES)], ninja_dir)
        if "[2/2]" not in output:
            sys.exit("ninja's incremental build ran other than one compile and the link:\n" + output)
        ninja_times.append(seconds)
    return lodestar_times, ninja_times

# get of one attribute, against ninja's no-op build.
def get_times(project, ninja_dir):
    args = [lodestar, project, "get", "config", "Name"]
    lodestar_times, ninja_times = [], []
    for _ in range(runs_noop):
        seconds, output = timed(args)
        check_output(args, output, "Debug")
        lodestar_times.append(seconds)
        seconds, output = timed(["ninja"], ninja_dir)
        check_output(["ninja"], output, "ninja: no work to do.")
        ninja_times.append(seconds)
    return lodestar_times, ninja_times

def medians(times):
    return statistics.median(times[0]), statistics.median(times[1])

lodestar_times, ninja_times = noop_times(project, ninja_dir)
lodestar_noop = statistics.median(lodestar_times)
ninja_noop = statistics.median(ninja_times)
incremental = incremental_times(project, ninja_dir)
gets = get_times(project, ninja_dir)

# The same for 10,000 sources, first built with one compile per processor on both sides.
print(f"Generating the variant of {LARGE} sources ...")
large_work, large_ninja = f"{out}/lodestar-large", f"{out}/ninja-large"
large_project = lodestar_project(large_work, LARGE)
ninja_project(large_ninja, LARGE)
print("First builds of the variant (lodestar -j, ninja) ...")
seconds, output = timed([lodestar, large_project, "build", "-j"])
check_built(output, "the first build of the variant")
print(f"  lodestar full build (-j): {seconds:.2f} s")
seconds, _ = timed(["ninja", "-j", str(CORES)], large_ninja)
print(f"  ninja full build (parallel): {seconds:.2f} s")
large_lodestar_times, large_ninja_times = noop_times(large_project, large_ninja)
large_lodestar_noop = statistics.median(large_lodestar_times)
large_ninja_noop = statistics.median(large_ninja_times)
large_incremental = incremental_times(large_project, large_ninja)
large_gets = get_times(large_project, large_ninja)

# 2. The command lines of a full rebuild, recorded once by wrappers in front of the shim in a host
# folder of its own; then the wrappers make way for links to the shim, and the timed rebuilds and
# the script run the same tools with the same command lines.
host = f"{out}/bench-host"
bin = f"{host}/Build/vexa-elf-gcc/bin"
record = f"{out}/commands.log"
shutil.rmtree(host, ignore_errors=True)
os.makedirs(bin)
os.makedirs(f"{host}/Build/vexa-elf-gcc/mcore-elf/include")
os.makedirs(f"{host}/Build/vexa-elf-gcc/include")
for tool in TOOLS:
    write(f"{bin}/{tool}", "#!/bin/bash\n"
          f"printf '%q ' {tool} \"$@\" >> {shlex.quote(record)}; echo >> {shlex.quote(record)}\n"
          f"exec {shlex.quote(shim_bin + '/' + tool)} \"$@\"\n")
    os.chmod(f"{bin}/{tool}", 0o755)
if os.path.exists(record):
    os.remove(record)
rebuild = [lodestar, "--host-folder", host, project, "rebuild"]
run(rebuild)
for tool in TOOLS:
    os.remove(f"{bin}/{tool}")
    os.symlink(f"{shim_bin}/{tool}", f"{bin}/{tool}")
with open(record) as f:
    commands = [line.strip() for line in f if line.strip()]
script = f"{out}/commands.sh"
with open(script, "w") as f:
    f.write("#!/bin/bash\nset -e\ncd " + shlex.quote(work) + "\n")
    for line in commands:
        tool, rest = line.split(" ", 1) if " " in line else (line, "")
        f.write(shlex.quote(f"{bin}/{tool}") + " " + rest + " >/dev/null\n")
os.chmod(script, 0o755)

build_times, script_times = [], []
for _ in range(runs_full):
    seconds, output = timed(rebuild)
    check_built(output, "a rebuild")
    build_times.append(seconds)
    seconds, _ = timed(["bash", script])
    script_times.append(seconds)
# Other work on the machine only ever adds time: the best runs of each are compared, and the
# medians are shown beside them.
full_build, full_script = min(build_times), min(script_times)
median_build, median_script = statistics.median(build_times), statistics.median(script_times)

# 3. Full rebuilds with one compile per processor, lodestar and ninja in turn.
parallel_args = [lodestar, project, "rebuild", "-j"]
parallel_times, ninja_full_times = [], []
for _ in range(runs_full):
    seconds, output = timed(parallel_args)
    check_built(output, "a parallel rebuild")
    parallel_times.append(seconds)
    run(["ninja", "-t", "clean"], ninja_dir)
    seconds, _ = timed(["ninja", "-j", str(CORES)], ninja_dir)
    ninja_full_times.append(seconds)
parallel_build, ninja_full = min(parallel_times), min(ninja_full_times)

# The aims: lodestar at ninja's speed or better (the whole process counted), and get of one
# attribute in half of ninja's no-op build.
NOOP_AIM, INCREMENTAL_AIM, GET_AIM, PARALLEL_AIM, GROWTH_AIM = 1.0, 1.0, 0.5, 1.0, 1.2

def report(title, lodestar_times, ninja_times, what, aim):
    lodestar_median, ninja_median = medians((lodestar_times, ninja_times))
    ratio = lodestar_median / ninja_median
    print(f"{title}, median of {len(lodestar_times)} runs:")
    print(f"  lodestar  {lodestar_median * 1000:8.1f} ms   (best {min(lodestar_times) * 1000:.1f} ms)")
    print(f"  ninja     {ninja_median * 1000:8.1f} ms   (best {min(ninja_times) * 1000:.1f} ms; {what})")
    print(f"  ratio lodestar / ninja: {ratio:.2f}  (aim: at most {aim:.2f}"
          f"{'' if ratio <= aim else '; not met'})")

print()
for sources, noop, incr, get in [
        (SOURCES, (lodestar_times, ninja_times), incremental, gets),
        (LARGE, (large_lodestar_times, large_ninja_times), large_incremental, large_gets)]:
    report(f"No-op build of {sources} sources", *noop, "no-op", NOOP_AIM)
    report(f"Incremental build of {sources} sources, {TOUCHED} touched", *incr,
           "the same", INCREMENTAL_AIM)
    report(f"get of one attribute, {sources} sources", *get, "its no-op build", GET_AIM)
    print()
small_per_source = lodestar_noop / SOURCES * 1e6
large_per_source = large_lodestar_noop / LARGE * 1e6
growth = large_per_source / small_per_source
print(f"No-op cost per source: {small_per_source:.1f} us with {SOURCES}, "
      f"{large_per_source:.1f} us with {LARGE}: {growth:.2f} times "
      f"(aim: at most {GROWTH_AIM:.2f}{'' if growth <= GROWTH_AIM else '; not met'})")
print()
print(f"Full rebuild ({len(commands)} tool runs), best (median) of {runs_full} runs:")
print(f"  through lodestar           {full_build:8.2f} s  ({median_build:.2f} s)")
print(f"  same commands from script  {full_script:8.2f} s  ({median_script:.2f} s)")
print(f"  the plug-in's and host's share: {(full_build - full_script) / full_build * 100:.2f} %"
      f"  ({(median_build - median_script) / median_build * 100:.2f} %; aim: below 3 %)")
print()
print(f"Full rebuild with one compile per processor ({CORES}), best (median) of {runs_full} runs:")
print(f"  lodestar rebuild -j        {parallel_build:8.2f} s  ({statistics.median(parallel_times):.2f} s)")
print(f"  ninja -j {CORES:<3}              {ninja_full:8.2f} s  ({statistics.median(ninja_full_times):.2f} s)")
print(f"  ratio lodestar / ninja: {parallel_build / ninja_full:.2f}  (aim: at most {PARALLEL_AIM:.2f}"
      f"{'' if parallel_build / ninja_full <= PARALLEL_AIM else '; not met'})")
print(f"  lodestar one compile at a time: {full_build:.2f} s  "
      f"({full_build / parallel_build:.1f} times the parallel rebuild)")
PYTHON
