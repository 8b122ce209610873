"""An SMTP server on loopback for the mail tests (aiosmtpd).

Usage: smtp_server.py OUTDIR [--starttls] [--reject ADDRESS]
Prints "PORT <n>" once it listens (and "CERT <path>" first with --starttls: a self-signed
certificate for 127.0.0.1 made in OUTDIR). Every message lands in OUTDIR as <n>.eml (the bytes
as received) and <n>.json (envelope, decoded headers, text and attachments).
"""
import base64
import json
import os
import socket
import ssl
import subprocess
import sys
import time
from email import message_from_bytes, policy

from aiosmtpd.controller import Controller

out = sys.argv[1]
starttls = "--starttls" in sys.argv
reject = sys.argv[sys.argv.index("--reject") + 1] if "--reject" in sys.argv else None


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == reject:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        raw = envelope.original_content
        msg = message_from_bytes(raw, policy=policy.default)
        body = msg.get_body(("plain",))
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "from": str(msg["From"]),
            "to": str(msg["To"] or ""),
            "cc": str(msg["Cc"] or ""),
            "bcc_header": msg["Bcc"] is not None,
            "subject": str(msg["Subject"]),
            "receipt": str(msg["Disposition-Notification-To"] or ""),
            "text": body.get_content() if body else None,
            "attachments": [
                {"name": part.get_filename(),
                 "data": base64.b64encode(part.get_payload(decode=True)).decode()}
                for part in msg.iter_attachments()
            ],
        }
        base = os.path.join(out, str(Handler.count))
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".json.part", "w") as f:
            json.dump(summary, f)
        os.rename(base + ".json.part", base + ".json")
        return "250 Message accepted"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


kwargs = {}
if starttls:
    cert, key = os.path.join(out, "cert.pem"), os.path.join(out, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                    "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    kwargs = {"tls_context": context, "require_starttls": True}
    print("CERT", cert, flush=True)

port = free_port()
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
print("PORT", port, flush=True)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    pass
finally:
    controller.stop()
