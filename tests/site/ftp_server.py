"""A loopback FTP server for the web site tests.

Run with Debian's /usr/bin/python3. Serves ROOT to one user on 127.0.0.1, on a port the
system picks, and prints that port as the first line of its output.

  ftp_server.py ROOT USER PASSWORD [--tls CERT_AND_KEY] [--stor-552] [--no-mlsd]
                [--listing FILE] [--throttle BYTES_PER_SECOND]

--tls        explicit FTPS (AUTH TLS) with the given PEM holding certificate and key
--stor-552   every STOR is refused with 552, as a full disk would
--no-mlsd    the server knows no MLSD, so the client has to read LIST
--listing    MLSD and LIST answer with the bytes of FILE, whatever the folder holds
--throttle   data connections carry at most this many bytes a second, so a test can act
             while a transfer is under way
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("password")
    parser.add_argument("--tls")
    parser.add_argument("--stor-552", action="store_true")
    parser.add_argument("--no-mlsd", action="store_true")
    parser.add_argument("--listing")
    parser.add_argument("--throttle", type=int)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    base = FTPHandler
    if args.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class PatchedTLSDTPHandler(TLS_DTPHandler):
            # Without this the server never reads the client's handshake on the data
            # connection and libcurl gives up on the transfer.
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        base = TLS_FTPHandler
        base.certfile = args.tls
        base.tls_control_required = True
        base.tls_data_required = True
        base.dtp_handler = PatchedTLSDTPHandler

    if args.throttle:
        from pyftpdlib.handlers import ThrottledDTPHandler

        class Throttled(ThrottledDTPHandler, base.dtp_handler):
            read_limit = args.throttle
            write_limit = args.throttle

        base.dtp_handler = Throttled

    canned = None
    if args.listing:
        with open(args.listing, "rb") as f:
            canned = f.read()

    class Handler(base):
        auth_failed_timeout = 0
        proto_cmds = dict(base.proto_cmds)
        if args.no_mlsd:
            del proto_cmds["MLSD"]

        def ftp_MLSD(self, path):
            if canned is None:
                return super().ftp_MLSD(path)
            self.push_dtp_data(canned, cmd="MLSD")
            return path

        def ftp_LIST(self, path):
            if canned is None:
                return super().ftp_LIST(path)
            self.push_dtp_data(canned, cmd="LIST")
            return path

        def ftp_STOR(self, file, mode="w"):
            if args.stor_552:
                self.respond("552 Requested file action aborted: exceeded storage allocation.")
                return None
            return super().ftp_STOR(file, mode)

    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    sys.exit(main())
