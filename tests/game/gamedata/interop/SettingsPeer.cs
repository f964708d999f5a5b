// A .NET peer for the settings file: reads a file our game wrote and writes
// files for the game to read, all through BinaryFormatter.
//   mono SettingsPeer.exe read FILE          prints "EnableAudio=<b> EnableTaptic=<b>"; fails when
//                                            bytes follow the object
//   mono SettingsPeer.exe load FILE          the same, the way a .NET game loads its settings: what
//                                            follows the object is left unread
//   mono SettingsPeer.exe write FILE A T     writes a SettingData with A and T ("true"/"false")
//   mono SettingsPeer.exe write-as KIND FILE writes the settings class as another version of the
//                                            game declares it: KIND is "reordered" (members swapped),
//                                            "older" (no EnableTaptic), "newer" (extra members) or
//                                            "newer-enum" (an extra member of a type the game lacks)
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

namespace Orlix.GameData.Loader
{
    [Serializable]
    public class BaseGameData
    {
        [field: NonSerialized]
        public event Action OnSaveClick;

        public void RequestSave()
        {
            if (OnSaveClick != null) OnSaveClick();
        }
    }

    [Serializable]
    public class SettingData : BaseGameData
    {
        public bool EnableAudio = false;
        [OptionalField]
        public bool EnableTaptic = true;

        // BinaryFormatter runs no constructor or field initialiser: a member
        // the file lacks would read as false. This is how a .NET class keeps
        // its defaults for the members an older file does not have.
        [OnDeserializing]
        void SetDefaults(StreamingContext context)
        {
            EnableAudio = false;
            EnableTaptic = true;
        }
    }

    // The same class as other versions of the game declare it; written under
    // the name of the class above by VersionBinder.
    namespace Versions
    {
        [Serializable]
        public class Reordered
        {
            public bool EnableTaptic = false;
            public bool EnableAudio = true;
        }

        [Serializable]
        public class Older
        {
            public bool EnableAudio = true;
        }

        // Members of the kinds a newer version may add and an older one
        // reads without knowing them: primitives, strings (two fields holding
        // one string are written once and referred to), a null string, a
        // character, a decimal and times.
        [Serializable]
        public class Newer
        {
            public bool EnableAudio = true;
            public int MusicVolume = 70;
            public bool EnableTaptic = false;
            public double LastPlayed = 12345.5;
            public byte Language = 3;
            public string Nickname = "Mimi";
            public string VoiceLanguage = "fr";
            public string TextLanguage = "fr";
            public string Region = null;
            public char Initial = '\u00e9';
            public decimal Coins = -12.50m;
            public DateTime FirstStart = new DateTime(2026, 12, 24, 18, 0, 0, DateTimeKind.Utc);
            public TimeSpan Playtime = TimeSpan.FromMinutes(95);
        }

        public enum Quality : byte { Low, High }

        // A newer version with a member of a type this one lacks: the .NET
        // reader cannot bind the type and refuses the file.
        [Serializable]
        public class NewerWithEnum
        {
            public bool EnableAudio = true;
            public Quality Graphics = Quality.High;
            public bool EnableTaptic = false;
        }
    }

    sealed class VersionBinder : SerializationBinder
    {
        public override void BindToName(Type serializedType, out string assemblyName, out string typeName)
        {
            // The version classes go by the settings class's name; the types
            // of their members (an enum) keep their own.
            assemblyName = null;
            typeName = serializedType.IsValueType ? null : typeof(SettingData).FullName;
        }

        public override Type BindToType(string assemblyName, string typeName)
        {
            throw new SerializationException("the version binder only writes");
        }
    }

    // The game's stream names the game's own library; map the one class we
    // know to ours and refuse every other type.
    sealed class SettingsBinder : SerializationBinder
    {
        public override Type BindToType(string assemblyName, string typeName)
        {
            if (typeName == typeof(SettingData).FullName) return typeof(SettingData);
            throw new SerializationException("unexpected type " + typeName + " in " + assemblyName);
        }
    }

    static class Program
    {
        static int Read(string path, bool wholeFile)
        {
            var formatter = new BinaryFormatter { Binder = new SettingsBinder() };
            using (var stream = File.OpenRead(path))
            {
                var data = (SettingData)formatter.Deserialize(stream);
                if (wholeFile && stream.Position != stream.Length)
                {
                    Console.Error.WriteLine("bytes left after the object");
                    return 1;
                }
                Console.WriteLine("EnableAudio=" + data.EnableAudio + " EnableTaptic=" + data.EnableTaptic);
            }
            return 0;
        }

        static object Version(string kind)
        {
            switch (kind)
            {
                case "reordered": return new Versions.Reordered();
                case "older": return new Versions.Older();
                case "newer": return new Versions.Newer();
                case "newer-enum": return new Versions.NewerWithEnum();
                default: return null;
            }
        }

        static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "read") return Read(args[1], true);
            if (args.Length == 2 && args[0] == "load") return Read(args[1], false);
            if (args.Length == 4 && args[0] == "write")
            {
                var data = new SettingData { EnableAudio = bool.Parse(args[2]), EnableTaptic = bool.Parse(args[3]) };
                using (var stream = File.Create(args[1])) new BinaryFormatter().Serialize(stream, data);
                Console.WriteLine(typeof(SettingData).Assembly.FullName);
                return 0;
            }
            if (args.Length == 3 && args[0] == "write-as" && Version(args[1]) != null)
            {
                var formatter = new BinaryFormatter { Binder = new VersionBinder() };
                using (var stream = File.Create(args[2])) formatter.Serialize(stream, Version(args[1]));
                return 0;
            }
            Console.Error.WriteLine("usage: SettingsPeer.exe read FILE | load FILE | write FILE AUDIO TAPTIC | " +
                                    "write-as reordered|older|newer|newer-enum FILE");
            return 2;
        }
    }
}
