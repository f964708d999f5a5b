// A .NET peer for the settings file: reads a file our game wrote and writes
// one for the game to read, both through BinaryFormatter.
//   mono SettingsPeer.exe read FILE          prints "EnableAudio=<b> EnableTaptic=<b>"
//   mono SettingsPeer.exe write FILE A T     writes a SettingData with A and T ("true"/"false")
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
        public bool EnableTaptic = true;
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
        static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "read")
            {
                var formatter = new BinaryFormatter { Binder = new SettingsBinder() };
                using (var stream = File.OpenRead(args[1]))
                {
                    var data = (SettingData)formatter.Deserialize(stream);
                    if (stream.Position != stream.Length)
                    {
                        Console.Error.WriteLine("bytes left after the object");
                        return 1;
                    }
                    Console.WriteLine("EnableAudio=" + data.EnableAudio + " EnableTaptic=" + data.EnableTaptic);
                }
                return 0;
            }
            if (args.Length == 4 && args[0] == "write")
            {
                var data = new SettingData { EnableAudio = bool.Parse(args[2]), EnableTaptic = bool.Parse(args[3]) };
                using (var stream = File.Create(args[1])) new BinaryFormatter().Serialize(stream, data);
                Console.WriteLine(typeof(SettingData).Assembly.FullName);
                return 0;
            }
            Console.Error.WriteLine("usage: SettingsPeer.exe read FILE | write FILE AUDIO TAPTIC");
            return 2;
        }
    }
}
