#!/usr/bin/env python3
"""The installed game, as cmake --install lays it out: the desktop's validators find nothing to say
about its menu entry, AppStream description and man page, the icons are the sizes their folders
name, the man page tells of every option --help lists, and each installed copy, wherever its tree
is put or moved, reads its data from beside itself and keeps its saves in the XDG folders.

    install_test.py CMAKE BUILD_DIR
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

APP_ID = "io.sumfall.Sumfall"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

cmake, build = sys.argv[1], sys.argv[2]
failures = []
passes = 0


def check(name, ok, detail=""):
    global passes
    if ok:
        passes += 1
        print(f"passed: {name}")
    else:
        failures.append(name)
        print(f"FAILED: {name}" + (f"\n  {detail}" if detail else ""))


def run(args, env=None, cwd=None):
    return subprocess.run(args, capture_output=True, text=True, env=env, cwd=cwd)


def install(prefix):
    result = run([cmake, "--install", build, "--prefix", prefix])  # its list of files only when it fails
    if result.returncode != 0:
        sys.exit(f"cmake --install failed:\n{result.stderr}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def game_env(home, **xdg):
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "USER": "player", "LANG": "C.UTF-8"}
    env.update(xdg)
    return env


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)


work = tempfile.mkdtemp(prefix="sumfall-install-")
try:
    first = os.path.join(work, "first")
    install(first)
    share = os.path.join(first, "share")
    desktop = os.path.join(share, "applications", APP_ID + ".desktop")
    metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
    manpage = os.path.join(share, "man", "man6", "sumfall.6.gz")

    # Each validator passes with nothing to report: for appstreamcli an info line is a finding too
    # (its pedantic notes are not shown), for the others any word at all, man's page aside.
    anything = r"."
    findings_of = {"appstream": r"^[EWI]: ", "desktop": anything, "man": anything}
    validators = [
        ("desktop-file-validate", "desktop", ["desktop-file-validate", desktop]),
        ("appstreamcli validate --no-net", "appstream", ["appstreamcli", "validate", "--no-net", metainfo]),
        ("appstreamcli validate-tree --no-net", "appstream", ["appstreamcli", "validate-tree", "--no-net", first]),
        ("man --warnings -l", "man", ["man", "--warnings", "-l", manpage]),
    ]
    for name, kind, args in validators:
        result = run(args, env={**os.environ, "LC_ALL": "C.UTF-8", "MANPAGER": "cat", "MANWIDTH": "80"})
        said = result.stderr if kind == "man" else result.stdout + result.stderr
        findings = [line for line in said.splitlines() if re.search(findings_of[kind], line)]
        check(f"{name} reports nothing", result.returncode == 0 and not findings,
              "\n  ".join(findings) or f"exit status {result.returncode}")

    for size in ICON_SIZES:
        icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "sumfall.png")
        got = png_size(icon) if os.path.isfile(icon) else None
        check(f"the {size}x{size} icon is a PNG of that size", got == (size, size), f"{icon}: {got}")
    check("the scalable icon is our SVG",
          os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", "sumfall.svg")))

    entry = dict(map(str.strip, line.split("=", 1)) for line in open(desktop, encoding="utf-8") if "=" in line)
    check("the menu entry starts the installed program by name",
          entry.get("Exec") == "sumfall" and os.access(os.path.join(first, "bin", "sumfall"), os.X_OK),
          f"Exec={entry.get('Exec')}")
    check("the menu entry's icon is the one installed", entry.get("Icon") == "sumfall")

    # The page rendered as plain text, where an option reads as it is typed.
    page = run(["man", "-l", manpage], env={"PATH": os.environ["PATH"], "LC_ALL": "C", "MANPAGER": "cat",
                                             "MANWIDTH": "200"}).stdout
    page = re.sub(r".\x08", "", page)
    helptext = run([os.path.join(first, "bin", "sumfall"), "--help"], env=game_env(work)).stdout
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", helptext)))
    missing = [o for o in options if not re.search(r"(?<![\w-])" + re.escape(o) + r"(?![\w-])", page)]
    check(f"the man page tells of every option --help lists ({len(options)})", options and not missing,
          "missing: " + " ".join(missing))
    for section in ["OPTIONS", "REMINDERS", "FILES", "ENVIRONMENT"]:
        check(f"the man page has its {section} section", re.search(rf"^{section}$", page, re.M) is not None)

    # Three copies: the first install, a second one elsewhere, and the first moved away from where
    # it was installed. Each must read its own data: with one of its lists taken away it stops, naming
    # that very file, while the others still play.
    second = os.path.join(work, "second")
    install(second)
    moved = os.path.join(work, "moved", "elsewhere")
    os.makedirs(os.path.dirname(moved))
    shutil.move(first, moved)
    copies = {"a second install": second, "a tree moved after installing": moved}
    for name, prefix in copies.items():
        program = os.path.join(prefix, "bin", "sumfall")
        home = os.path.join(work, "home-" + os.path.basename(prefix))
        os.makedirs(home)
        shot = os.path.join(work, os.path.basename(prefix) + ".png")
        before = files_under(prefix)
        played = run([program, "--headless", "--frames", "30", "--screenshot", shot], env=game_env(home))
        check(f"{name} plays and draws", played.returncode == 0 and os.path.isfile(shot),
              played.stdout + played.stderr)
        check(f"{name} keeps its saves in ~/.local/share/sumfall",
              os.path.isfile(os.path.join(home, ".local", "share", "sumfall", "prefs.sqlite3")))
        xdg = os.path.join(home, "xdg-data")
        played = run([program, "--headless", "--frames", "5"], env=game_env(home, XDG_DATA_HOME=xdg))
        check(f"{name} keeps its saves in XDG_DATA_HOME/sumfall",
              played.returncode == 0 and os.path.isfile(os.path.join(xdg, "sumfall", "prefs.sqlite3")))
        check(f"{name} writes nothing into its own tree", files_under(prefix) == before)

        shop = os.path.join(prefix, "share", "sumfall", "lists", "shop.txt")
        os.rename(shop, shop + ".away")
        broken = run([program, "--headless", "--frames", "5"], env=game_env(home))
        others = [p for p in copies.values() if p != prefix]
        still = [run([os.path.join(p, "bin", "sumfall"), "--headless", "--frames", "5"],
                     env=game_env(home)).returncode for p in others]
        os.rename(shop + ".away", shop)
        check(f"{name} reads its lists from beside itself",
              broken.returncode != 0 and shop in broken.stdout + broken.stderr and still == [0] * len(others),
              f"exit status {broken.returncode}, others {still}: {(broken.stdout + broken.stderr).strip()}")
finally:
    shutil.rmtree(work, ignore_errors=True)

print(f"{passes} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
