"""A private sound server (PulseAudio with one null sink) for the program to play into, so that a
journey sees the sound streams the program opens: the program is pointed at it with PULSE_SERVER."""

import os
import shutil
import subprocess
import tempfile
import time


class SoundServer:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="syntavo-sound-")
        socket = os.path.join(self.folder, "native")
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder, XDG_CONFIG_HOME=self.folder)
        self.server = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-n",
             "--load=module-null-sink sink_name=classroom",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(socket):
            if self.server.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the private sound server did not start")
            time.sleep(0.05)
        self.address = "unix:" + socket

    @staticmethod
    def available():
        return shutil.which("pulseaudio") is not None and shutil.which("pactl") is not None

    def stream_ids(self):
        """The server's numbers of the sound streams playing now; a new stream gets a new number."""
        listed = subprocess.run(["pactl", "--server=" + self.address, "list", "short", "sink-inputs"],
                                capture_output=True, text=True, timeout=10)
        return {line.split()[0] for line in listed.stdout.splitlines() if line.strip()}

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.server.kill()
        shutil.rmtree(self.folder, ignore_errors=True)
