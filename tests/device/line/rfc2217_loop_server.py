#!/usr/bin/python3
"""RFC 2217 device server over a loop:// serial port (what is written comes back, CTS follows
RTS, DSR follows DTR), for the transport tests. Listens on a free loopback port, prints it, then
serves one client at a time until it is killed."""
import select
import socket
import sys

import serial
import serial.rfc2217


class Connection:
    """The write side PortManager expects of its connection."""

    def __init__(self, sock):
        self.sock = sock

    def write(self, data):
        self.sock.sendall(data)


def serve(conn):
    port = serial.serial_for_url('loop://', timeout=0)
    manager = serial.rfc2217.PortManager(port, Connection(conn))
    try:
        while True:
            readable, _, _ = select.select([conn], [], [], 0.005)
            if readable:
                data = conn.recv(4096)
                if not data:
                    return
                payload = b''.join(manager.filter(data))
                if payload:
                    port.write(payload)
            waiting = port.in_waiting
            if waiting:
                conn.sendall(b''.join(manager.escape(port.read(waiting))))
            manager.check_modem_lines()
    except OSError:
        return
    finally:
        port.close()
        conn.close()


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(('127.0.0.1', 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        serve(conn)


if __name__ == '__main__':
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
