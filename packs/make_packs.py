#!/usr/bin/python3
"""Zips each pack's folder into the archive the catalogue names, for the demo pack server.

    /usr/bin/python3 make_packs.py --from GENERATED/packs --out DIR

Each folder GENERATED/packs/NAME becomes DIR/NAME.zip, its files at the archive's root under the
names the catalogue gives. The same files give the same bytes: names in order, fixed times.
"""
import argparse
import os
import zipfile


def zip_folder(folder, archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
        for root, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                path = os.path.join(root, name)
                info = zipfile.ZipInfo(os.path.relpath(path, folder), date_time=(1980, 1, 1, 0, 0, 0))
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as source:
                    out.writestr(info, source.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--from", dest="source", required=True, help="the generated pack folders")
    parser.add_argument("--out", required=True, help="where the archives go")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in sorted(os.listdir(args.source)):
        folder = os.path.join(args.source, name)
        if os.path.isdir(folder):
            zip_folder(folder, os.path.join(args.out, name + ".zip"))


if __name__ == "__main__":
    main()
