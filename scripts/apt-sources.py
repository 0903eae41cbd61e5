#!/usr/bin/python3
"""The machine's apt entries of this Debian release, read from /etc/apt (deb822 .sources files
and one-line .list files): the enabled "deb" entries whose suite is the release's codename or
one of its pockets (CODENAME-updates, CODENAME-security). Nothing is written to /etc/apt.
  apt-sources.py CODENAME deb-src FILE   writes their deb-src twins into FILE (build-web.sh)
  apt-sources.py CODENAME mirror         prints the first address serving CODENAME main
                                         (debootstrap in tests/install/chroot_build.sh)
"""
import glob, re, sys

codename, action = sys.argv[1], sys.argv[2]
ours = lambda s: s == codename or s.startswith(codename + "-")
out = []
# deb822 files: one stanza per paragraph.
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[:1].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        suites = [s for s in fields.get("suites", "").split() if ours(s)]
        if suites:
            out.append({"uris": fields["uris"], "suites": suites,
                        "components": fields.get("components", "main"),
                        "signed-by": fields.get("signed-by")})
# One-line files.
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if m and ours(m.group(3)):
            opts = m.group(1) or ""
            sb = re.search(r"signed-by=(\S+?)[\s\]]", opts)
            out.append({"uris": m.group(2), "suites": [m.group(3)], "components": m.group(4).split("#")[0].strip(),
                        "signed-by": sb.group(1) if sb else None})
if not out:
    sys.exit("apt-sources: no apt source of this release (%s)" % codename)
if action == "mirror":
    for e in out:
        if codename in e["suites"] and "main" in e["components"].split():
            print(e["uris"].split()[0])
            sys.exit(0)
    sys.exit("apt-sources: no apt source of %s main" % codename)
with open(sys.argv[3], "w") as f:
    for e in out:
        f.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n" % (e["uris"], " ".join(e["suites"]), e["components"]))
        if e["signed-by"]:
            f.write("Signed-By: %s\n" % e["signed-by"])
        f.write("\n")
