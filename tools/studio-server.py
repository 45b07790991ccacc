#!/usr/bin/env python3
"""The studio server for development and tests, on 127.0.0.1 only.

  tools/studio-server.py FOLDER [--port N]

Serves under /GSrvrsControl/:
  POST ADN/Seladn.php          the configuration: FOLDER/config/<bundle>.xml for the form's
                               "bundle", else FOLDER/config/default.xml, else an empty answer;
                               FOLDER/config/<bundle>.delay (seconds) holds the answer back and
                               FOLDER/config/<bundle>.status (a number) sets its status code
  GET  ADN/PromoImages/<name>  FOLDER/PromoImages/<name>
  GET  ADN/PromoVideos/<name>  FOLDER/PromoVideos/<name>; with FOLDER/PromoVideos/<name>.cut
                               present the answer promises the whole file, sends half of it
                               and closes the connection (an interrupted download)
  GET  ADN/HouseAds/<name>     FOLDER/HouseAds/<name>: the house adverts' pictures
                               (interstitial.png, rewarded.png, banner.png)

A file name never leaves its folder: names with a path separator, "..", or a leading dot
are answered 404. Port 0 (the default) takes a free port. The first line on standard output
is "listening on http://127.0.0.1:PORT/GSrvrsControl/"; every request is logged on standard
output as one line: method, path, form fields, status and the file served.
"""
import argparse
import os
import sys
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PREFIX = "/GSrvrsControl/"
MAX_FORM_BYTES = 64 * 1024


def read_setting(path):
    if not os.path.isfile(path):
        return None
    with open(path) as setting:
        return setting.read().strip()


def safe_name(name):
    return bool(name) and "/" not in name and "\\" not in name and not name.startswith(".") and "\0" not in name


class StudioHandler(BaseHTTPRequestHandler):
    server_version = "StudioServer"
    folder = "."

    def log_message(self, format, *args):
        pass  # each request is logged once, by note()

    def note(self, status, detail):
        # One write a line, so that the lines of requests served at once never run together.
        sys.stdout.write(f"{self.command} {self.path} {status} {detail}\n")
        sys.stdout.flush()

    # Each request is noted before its answer leaves, so a client holding its answer finds the
    # request in the log.
    def answer(self, status, body, kind, detail):
        self.note(status, detail)
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def cut(self, body, detail):
        self.note(200, detail)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        self.close_connection = True

    def do_POST(self):
        if self.path != PREFIX + "ADN/Seladn.php":
            return self.answer(404, b"", "text/plain", "no such endpoint")
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_FORM_BYTES:
            return self.answer(413, b"", "text/plain", "form too large")
        form = urllib.parse.parse_qs(self.rfile.read(length).decode("utf-8", "replace"), keep_blank_values=True)
        fields = {key: values[0] for key, values in form.items()}
        bundle = fields.get("bundle", "")
        fields_text = " ".join(f"{key}={value!r}" for key, value in fields.items())
        config = os.path.join(self.folder, "config")
        status = 200
        if safe_name(bundle):
            delay = read_setting(os.path.join(config, bundle + ".delay"))
            if delay:
                time.sleep(float(delay))
            status = int(read_setting(os.path.join(config, bundle + ".status")) or 200)
        for name in ([bundle + ".xml"] if safe_name(bundle) else []) + ["default.xml"]:
            path = os.path.join(config, name)
            if os.path.isfile(path):
                with open(path, "rb") as document:
                    return self.answer(status, document.read(), "text/xml", f"{fields_text} -> config/{name}")
        self.answer(status, b"", "text/xml", f"{fields_text} -> empty answer")

    def do_GET(self):
        routes = (("ADN/PromoImages/", "PromoImages"), ("ADN/PromoVideos/", "PromoVideos"), ("ADN/HouseAds/", "HouseAds"))
        for route, sub in routes:
            if self.path.startswith(PREFIX + route):
                name = urllib.parse.unquote(self.path[len(PREFIX + route):])
                path = os.path.join(self.folder, sub, name)
                if safe_name(name) and os.path.isfile(path):
                    with open(path, "rb") as served:
                        body = served.read()
                    if os.path.isfile(path + ".cut"):
                        return self.cut(body, f"-> {sub}/{name} cut half-way")
                    return self.answer(200, body, "application/octet-stream", f"-> {sub}/{name}")
        self.answer(404, b"", "text/plain", "not found")


def main():
    parser = argparse.ArgumentParser(description="The studio server for development and tests.")
    parser.add_argument("folder", help="folder with config/, PromoImages/, PromoVideos/ and HouseAds/")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: a free one)")
    options = parser.parse_args()
    if not os.path.isdir(options.folder):
        sys.exit(f"studio-server: '{options.folder}' is not a folder")
    StudioHandler.folder = options.folder
    server = ThreadingHTTPServer(("127.0.0.1", options.port), StudioHandler)
    print(f"listening on http://127.0.0.1:{server.server_address[1]}{PREFIX}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
